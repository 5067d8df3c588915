// Base64 (standard alphabet, padded, no line breaks) for the credentials field of
// camera requests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace comlib {

// Largest input accepted by base64_encode, in bytes.
inline constexpr std::size_t base64_max_input = 1048576;

// Encodes bytes[0..count) into out, stopping early at the first zero byte (the
// input is a C text). out is emptied first. Returns false, with out empty, for a
// null pointer or a count above base64_max_input.
bool base64_encode(std::string& out, const std::uint8_t* bytes, std::size_t count);

}  // namespace comlib
