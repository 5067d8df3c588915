// An IPv4 address in the entry point's form, for tests that build devices,
// settings and adapters by hand. Header only.
#pragma once

#include <cstdint>

#include "discovery/unsi_entry.h"

namespace lorvane::test {

inline unsi_address ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  unsi_address address{};
  address.family = UNSI_FAMILY_IPV4;
  address.bytes[0] = a;
  address.bytes[1] = b;
  address.bytes[2] = c;
  address.bytes[3] = d;
  return address;
}

}  // namespace lorvane::test
