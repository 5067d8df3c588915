// The camera's side of the wire: frames of KEY:VALUE fields, MAC texts, Base64.
// Written independently of the program's own parser so that a fault in one is
// caught by the other.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace camsim {

inline constexpr std::uint8_t kFrameStart = 0x02;
inline constexpr std::uint8_t kFieldEnd = 0xFF;
inline constexpr std::uint8_t kFrameEnd = 0x03;

using Bytes = std::vector<std::uint8_t>;
using Field = std::pair<std::string, std::string>;
using Fields = std::vector<Field>;
using Mac = std::array<std::uint8_t, 6>;

// 0x02, every field as KEY ":" VALUE 0xFF, then 0x03.
Bytes encode_frame(const Fields& fields);

// Reads a frame; nullopt when the first byte is not 0x02 or the last not 0x03.
// Fields without ":" and bytes after the last 0xFF are dropped.
std::optional<Fields> decode_frame(const std::uint8_t* data, std::size_t size);

// The value of the first field named key, if any.
const std::string* find_field(const Fields& fields, std::string_view key);

// "00-1a-2b-3c-4d-5e" in lower case.
std::string mac_text(const Mac& mac);
// Six two-digit hexadecimal parts joined by "-", either case.
std::optional<Mac> parse_mac(std::string_view text);

std::string to_hex(const std::uint8_t* data, std::size_t size);

std::string base64_encode(std::string_view plain);
// nullopt for characters outside the alphabet or a bad length.
std::optional<std::string> base64_decode(std::string_view encoded);

// Dotted-decimal IPv4 text to host-order value.
std::optional<std::uint32_t> parse_ipv4(std::string_view text);
std::string ipv4_text(std::uint32_t address);

}  // namespace camsim
