/*
 * Turns a byte text into padded Base64 in three steps: find where the text ends, encode the full
 * groups of three bytes, then encode the one or two bytes left over. An empty text succeeds and
 * leaves the output empty.
 */
#include "comlib/base64.h"

namespace comlib {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

bool base64_encode(std::string& out, const std::uint8_t* bytes, std::size_t count) {
  out.clear();
  if (bytes == nullptr || count > base64_max_input) {
    return false;
  }
  std::size_t length = 0;
  while (length < count && bytes[length] != 0) {
    ++length;
  }
  // Four characters for each group of three bytes begun: 4 bytes give 6 / 3 * 4 = 8.
  out.reserve((length + 2) / 3 * 4);

  std::size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                (std::uint32_t{bytes[i + 1]} << 8) | std::uint32_t{bytes[i + 2]};
    // The 24 bits are cut into four indexes from the top: "Man" gives 19, 22, 5, 46, so "TWFu".
    out += alphabet[(group >> 18) & 0x3F];
    out += alphabet[(group >> 12) & 0x3F];
    out += alphabet[(group >> 6) & 0x3F];
    out += alphabet[group & 0x3F];
  }
  const std::size_t rest = length - i;
  // One byte fills two characters, the second padded with zero bits: "M" becomes "TQ==".
  if (rest == 1) {
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    out += alphabet[(group >> 18) & 0x3F];
    out += alphabet[(group >> 12) & 0x3F];
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t group =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out += alphabet[(group >> 18) & 0x3F];
    out += alphabet[(group >> 12) & 0x3F];
    out += alphabet[(group >> 6) & 0x3F];
    out += '=';
  }
  return true;
}

}  // namespace comlib
