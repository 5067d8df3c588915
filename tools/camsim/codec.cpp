/*
 * Converts between the camera's wire format and C++ values: framed fields, MAC and IPv4 texts,
 * hexadecimal and Base64. The functions share no state beyond constants, and the parsers report
 * bad input as nullopt instead of throwing. Field order and repeated keys survive both
 * encode_frame and decode_frame, since Fields is a plain list; find_field then picks the first
 * match.
 */
#include "tools/camsim/codec.h"

#include <cctype>

namespace camsim {

// Keys and values are written without escaping, so a key must not contain ':' and neither may
// contain 0xFF if decode_frame is to give back the same fields. An empty list gives just the two
// bytes 0x02 0x03.
Bytes encode_frame(const Fields& fields) {
  Bytes out;
  out.push_back(kFrameStart);
  for (const auto& [key, value] : fields) {
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(':');
    out.insert(out.end(), value.begin(), value.end());
    out.push_back(kFieldEnd);
  }
  out.push_back(kFrameEnd);
  return out;
}

std::optional<Fields> decode_frame(const std::uint8_t* data, std::size_t size) {
  // The size test keeps data[size - 1] in range and makes the start and end marks two separate
  // bytes.
  if (size < 2 || data[0] != kFrameStart || data[size - 1] != kFrameEnd) {
    return std::nullopt;
  }
  Fields fields;
  std::size_t begin = 1;
  const std::size_t end = size - 1;
  for (std::size_t i = begin; i < end; ++i) {
    if (data[i] != kFieldEnd) {
      continue;
    }
    std::string text(reinterpret_cast<const char*>(data + begin), i - begin);
    // Moved on before the colon test, so a field dropped for lacking ':' does not run into the
    // next one.
    begin = i + 1;
    // Only the first colon separates, so a value may contain more of them, as IPv6 addresses do.
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
      continue;
    }
    fields.emplace_back(text.substr(0, colon), text.substr(colon + 1));
  }
  return fields;
}

// The pointer refers into fields and is valid only while that list lives and is not changed.
const std::string* find_field(const Fields& fields, std::string_view key) {
  for (const auto& field : fields) {
    if (field.first == key) {
      return &field.second;
    }
  }
  return nullptr;
}

std::string mac_text(const Mac& mac) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < mac.size(); ++i) {
    if (i != 0) {
      text.push_back('-');
    }
    text.push_back(kDigits[mac[i] >> 4]);
    text.push_back(kDigits[mac[i] & 0xF]);
  }
  return text;
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::optional<Mac> parse_mac(std::string_view text) {
  // Six pairs of digits and five separators make 17 characters, so the indexes below need no
  // further range test.
  if (text.size() != 17) {
    return std::nullopt;
  }
  Mac mac{};
  for (std::size_t i = 0; i < 6; ++i) {
    // Each byte takes three characters: byte 2 starts at 6 and its separator is at 5.
    const std::size_t at = i * 3;
    if (i != 0 && text[at - 1] != '-') {
      return std::nullopt;
    }
    const int high = hex_digit(text[at]);
    const int low = hex_digit(text[at + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    mac[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return mac;
}

std::string to_hex(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text.push_back(kDigits[data[i] >> 4]);
    text.push_back(kDigits[data[i] & 0xF]);
  }
  return text;
}

std::string base64_encode(std::string_view plain) {
  std::string out;
  std::size_t i = 0;
  for (; i + 3 <= plain.size(); i += 3) {
    // Three bytes form one 24-bit number, which is then cut into four 6-bit indexes from the top
    // down.
    const unsigned v = (static_cast<unsigned char>(plain[i]) << 16) |
                       (static_cast<unsigned char>(plain[i + 1]) << 8) |
                       static_cast<unsigned char>(plain[i + 2]);
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(kBase64[(v >> 6) & 63]);
    out.push_back(kBase64[v & 63]);
  }
  const std::size_t rest = plain.size() - i;
  // One left-over byte fills two characters: "M" (0x4D) becomes 0x4D0000, giving indexes 19 and 16
  // and the text "TQ==".
  if (rest == 1) {
    const unsigned v = static_cast<unsigned char>(plain[i]) << 16;
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out += "==";
  } else if (rest == 2) {
    const unsigned v = (static_cast<unsigned char>(plain[i]) << 16) |
                       (static_cast<unsigned char>(plain[i + 1]) << 8);
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(kBase64[(v >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

// Undoes base64_encode group by group. Empty input is valid and gives an empty string, not
// nullopt.
std::optional<std::string> base64_decode(std::string_view encoded) {
  if (encoded.size() % 4 != 0) {
    return std::nullopt;
  }
  std::string out;
  for (std::size_t i = 0; i < encoded.size(); i += 4) {
    unsigned v = 0;
    int padding = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = encoded[i + j];
      unsigned sextet = 0;
      if (c == '=') {
        // Padding only in the last group, and only as its last one or two characters.
        if (i + 4 != encoded.size() || j < 2) {
          return std::nullopt;
        }
        ++padding;
      } else {
        // Once padding has begun no data may follow, so "TQ=A" is refused.
        if (padding != 0) {
          return std::nullopt;
        }
        const auto at = kBase64.find(c);
        if (at == std::string_view::npos) {
          return std::nullopt;
        }
        sextet = static_cast<unsigned>(at);
      }
      // Padding still shifts in six zero bits, which keeps the real bytes at fixed places. "TQ=="
      // gives 0x4D0000, and the padding count then lets only the first byte out.
      v = (v << 6) | sextet;
    }
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    if (padding < 2)
      out.push_back(static_cast<char>((v >> 8) & 0xFF));
    if (padding < 1)
      out.push_back(static_cast<char>(v & 0xFF));
  }
  return out;
}

std::optional<std::uint32_t> parse_ipv4(std::string_view text) {
  std::uint32_t address = 0;
  int parts = 0;
  std::size_t i = 0;
  while (parts < 4) {
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
      return std::nullopt;
    }
    unsigned part = 0;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      part = part * 10 + static_cast<unsigned>(text[i] - '0');
      // Checked at each digit, so a long run of digits stops here before part can overflow.
      if (++digits > 3 || part > 255) {
        return std::nullopt;
      }
      ++i;
    }
    address = (address << 8) | part;
    ++parts;
    if (parts < 4) {
      if (i >= text.size() || text[i] != '.') {
        return std::nullopt;
      }
      ++i;
    }
  }
  // Rejects anything after the fourth part, such as a fifth part or a trailing space.
  if (i != text.size()) {
    return std::nullopt;
  }
  return address;
}

std::string ipv4_text(std::uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

}  // namespace camsim
