// The address value used inside the discovery framework and its modules, with its
// text forms.
#pragma once

#include <cstdint>
#include <string>

namespace unsi {

inline constexpr std::int32_t family_ipv4 = 0;
inline constexpr std::int32_t family_ipv6 = 1;

struct ip_address {
  std::int32_t family = family_ipv4;
  // Network byte order; an IPv4 address uses the first four bytes, the rest stay zero.
  std::uint8_t bytes[16] = {};
};

// A text containing ":" is read as IPv6, any other as dotted-decimal IPv4. The family
// is set first; on failure the bytes hold what converted so far and false returns.
bool parse_ip_address(const std::string& text, ip_address& out);

// Dotted decimal for IPv4; for IPv6 eight lower-case groups where the first run of
// zero groups becomes "::" (written "::0" when the run reaches the end, "::" when the
// whole address is zero).
std::string to_text(const ip_address& address);

// True when both hold the same address; the stored one's family decides how many bytes
// count (4 or 16), as a stored camera is compared with a fresh reply.
bool same_address(const ip_address& stored, const ip_address& fresh);

// Builds an IPv4 value from four bytes in network order.
ip_address make_ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);

}  // namespace unsi
