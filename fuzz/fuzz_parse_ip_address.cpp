// Address parsing on arbitrary text. Every text that parses must survive the trip
// through to_text unchanged, and every standard dotted-quad or colon-hexadecimal
// text must parse to the bytes the C library reads from it.
#include <arpa/inet.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "discovery/ip_address.h"
#include "fuzz/fuzz_check.h"

namespace {

using lorvane_fuzz::require;

bool same(const unsi::ip_address& a, const unsi::ip_address& b) {
  return a.family == b.family && std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

// An IPv4 value uses the first four bytes only.
bool tail_is_zero(const unsi::ip_address& a) {
  return std::all_of(a.bytes + 4, a.bytes + 16, [](std::uint8_t b) { return b == 0; });
}

void check_round_trip(const std::string& text, const unsi::ip_address& parsed) {
  require(parsed.family ==
          (text.find(':') != std::string::npos ? unsi::family_ipv6 : unsi::family_ipv4));
  if (parsed.family == unsi::family_ipv4) {
    require(tail_is_zero(parsed));
  }
  const std::string written = unsi::to_text(parsed);
  unsi::ip_address again;
  require(unsi::parse_ip_address(written, again));
  require(same(parsed, again));
  require(unsi::to_text(again) == written);
}

// What the C library reads, for the forms our parser must accept as well: dotted
// quads, and colon-hexadecimal without an embedded dotted part and with at most
// eight ":"-separated parts.
void check_against_inet_pton(const std::string& text) {
  if (text.find('\0') != std::string::npos) {
    return;
  }
  std::uint8_t bytes[16] = {};
  unsi::ip_address parsed;
  if (inet_pton(AF_INET, text.c_str(), bytes) == 1) {
    require(unsi::parse_ip_address(text, parsed));
    require(parsed.family == unsi::family_ipv4);
    require(std::memcmp(parsed.bytes, bytes, 4) == 0);
    require(tail_is_zero(parsed));
    return;
  }
  if (text.find('.') == std::string::npos && std::count(text.begin(), text.end(), ':') <= 7 &&
      inet_pton(AF_INET6, text.c_str(), bytes) == 1) {
    require(unsi::parse_ip_address(text, parsed));
    require(parsed.family == unsi::family_ipv6);
    require(std::memcmp(parsed.bytes, bytes, 16) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  unsi::ip_address parsed;
  if (unsi::parse_ip_address(text, parsed)) {
    check_round_trip(text, parsed);
  }
  check_against_inet_pton(text);
  return 0;
}
