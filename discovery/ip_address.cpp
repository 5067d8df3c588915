#include "discovery/ip_address.h"

#include <cstddef>
#include <cstring>
#include <sstream>
#include <vector>

#include "discovery/text_parts.h"

namespace unsi {
namespace {

bool is_decimal(const std::string& text) {
  // Without this test the loop would accept an empty text, and the missing last part of "1.2.3."
  // would read as 0.
  if (text.empty()) {
    return false;
  }
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// Reads one decimal byte; leading zeros are accepted, anything but digits is not.
bool read_decimal_byte(const std::string& text, std::uint8_t& out) {
  if (!is_decimal(text)) {
    return false;
  }
  unsigned value = 0;
  for (const char c : text) {
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Tested after each digit, so a long run of digits is refused before value can overflow: "256"
    // goes 2, 25, 256 and fails at its last digit.
    if (value > 255) {
      return false;
    }
  }
  out = static_cast<std::uint8_t>(value);
  return true;
}

// One to four hexadecimal digits, nothing else (no sign, prefix or blanks).
bool read_hex_group(const std::string& text, std::uint16_t& out) {
  if (text.empty() || text.size() > 4) {
    return false;
  }
  unsigned value = 0;
  for (const char c : text) {
    const int digit = hex_digit_value(c);
    if (digit < 0) {
      return false;
    }
    value = value * 16 + static_cast<unsigned>(digit);
  }
  out = static_cast<std::uint16_t>(value);
  return true;
}

bool parse_ipv4(const std::string& text, ip_address& out) {
  const std::vector<std::string> parts = split_text(text, '.', true);
  if (parts.size() != 4) {
    return false;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (!read_decimal_byte(parts[i], out.bytes[i])) {
      return false;
    }
  }
  return true;
}

// The high byte goes first: 0x20AB at index 1 puts 0x20 in byte 2 and 0xAB in byte 3. The index
// must stay below 8.
void store_group(ip_address& out, std::size_t index, std::uint16_t value) {
  out.bytes[2 * index] = static_cast<std::uint8_t>(value >> 8);
  out.bytes[2 * index + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// Colon-hexadecimal with at most one "::". The "::" may stand for no group at all,
// so that the "...::0" form that to_text writes reads back.
bool parse_ipv6(const std::string& text, ip_address& out) {
  const std::size_t gap = text.find("::");
  // Searching from gap + 1 lets the matches overlap, so ":::" is refused as well.
  if (gap != std::string::npos && text.find("::", gap + 1) != std::string::npos) {
    return false;
  }
  const std::vector<std::string> parts = split_text(text, ':', false);
  // "::" alone splits into three empty parts, and "1:2:3:4:5:6:7::0" into nine, because the gap
  // adds an empty one.
  if (parts.size() < 3 || parts.size() > 9) {
    return false;
  }
  std::vector<std::string> head;
  std::vector<std::string> tail;
  if (gap == std::string::npos) {
    if (parts.size() != 8) {
      return false;
    }
    head = parts;
  } else {
    head = split_text(text.substr(0, gap), ':', false);
    tail = split_text(text.substr(gap + 2), ':', false);
    // Splitting an empty text still gives one empty part. It is dropped here, or "::1" would fail
    // on an empty group.
    if (head.size() == 1 && head[0].empty()) {
      head.clear();
    }
    if (tail.size() == 1 && tail[0].empty()) {
      tail.clear();
    }
    if (head.size() + tail.size() > 8) {
      return false;
    }
  }
  for (std::size_t i = 0; i < head.size(); ++i) {
    std::uint16_t group = 0;
    if (!read_hex_group(head[i], group)) {
      return false;
    }
    store_group(out, i, group);
  }
  for (std::size_t i = 0; i < tail.size(); ++i) {
    std::uint16_t group = 0;
    if (!read_hex_group(tail[i], group)) {
      return false;
    }
    // The tail is aligned to the end: in "1::2:3" its two groups go to indexes 6 and 7, and the
    // groups between keep their zeros.
    store_group(out, 8 - tail.size() + i, group);
  }
  return true;
}

}  // namespace

bool parse_ip_address(const std::string& text, ip_address& out) {
  out.family = text.find(':') != std::string::npos ? family_ipv6 : family_ipv4;
  for (std::uint8_t& byte : out.bytes) {
    byte = 0;
  }
  return out.family == family_ipv6 ? parse_ipv6(text, out) : parse_ipv4(text, out);
}

std::string to_text(const ip_address& address) {
  std::ostringstream out;
  if (address.family != family_ipv6) {
    out << static_cast<unsigned>(address.bytes[0]) << '.' << static_cast<unsigned>(address.bytes[1])
        << '.' << static_cast<unsigned>(address.bytes[2]) << '.'
        << static_cast<unsigned>(address.bytes[3]);
    return out.str();
  }
  unsigned groups[8];
  for (std::size_t i = 0; i < 8; ++i) {
    groups[i] = static_cast<unsigned>(address.bytes[2 * i]) << 8 | address.bytes[2 * i + 1];
  }
  // A start of 8 means that no group is zero. The search ends at the first run even if a later one
  // is longer: 1:0:2:0:0:0:0:3 becomes "1::2:0:0:0:0:3".
  std::size_t run_start = 8;
  std::size_t run_end = 8;
  for (std::size_t i = 0; i < 8; ++i) {
    if (groups[i] == 0) {
      run_start = i;
      run_end = i;
      while (run_end < 8 && groups[run_end] == 0) {
        ++run_end;
      }
      break;
    }
  }
  out << std::hex;
  if (run_start == 8) {
    for (std::size_t i = 0; i < 8; ++i) {
      out << (i == 0 ? "" : ":") << groups[i];
    }
    return out.str();
  }
  if (run_start == 0 && run_end == 8) {
    return "::";
  }
  for (std::size_t i = 0; i < run_start; ++i) {
    out << (i == 0 ? "" : ":") << groups[i];
  }
  out << "::";
  if (run_end == 8) {
    out << '0';
  }
  for (std::size_t i = run_end; i < 8; ++i) {
    out << (i == run_end ? "" : ":") << groups[i];
  }
  return out.str();
}

ip_address make_ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  ip_address address;
  address.bytes[0] = a;
  address.bytes[1] = b;
  address.bytes[2] = c;
  address.bytes[3] = d;
  return address;
}

bool same_address(const ip_address& stored, const ip_address& fresh) {
  const std::size_t count = stored.family == family_ipv6 ? 16 : 4;
  return stored.family == fresh.family && std::memcmp(stored.bytes, fresh.bytes, count) == 0;
}

}  // namespace unsi
