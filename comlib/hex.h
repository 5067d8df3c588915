// Hexadecimal text to number, for the MAC, IPv6 and module-id parsers.
#pragma once

#include <cstdint>
#include <string>

namespace comlib {

// Reads the whole text as one hexadecimal number of the output's width (either
// case, an optional "0x" prefix and leading blanks accepted, as a text stream reads
// it). Throws comlib_excpt "failed to parse string: <text>" when nothing converts,
// when characters remain, on overflow, or on a minus sign. out is written only on
// success.
void from_hex(const std::string& text, std::uint32_t& out);
void from_hex(const std::string& text, std::uint16_t& out);

}  // namespace comlib
