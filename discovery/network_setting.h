// Setting requests the framework hands to a module: the network setting and the
// time setting of one camera, addressed by its MAC.
#pragma once

#include <cstdint>
#include <string>

#include "discovery/ip_address.h"

namespace unsi {

// Bits of network_setting::flags: which optional values the request carries.
inline constexpr std::uint32_t set_ipv4_address = 0x1;
inline constexpr std::uint32_t set_http_port = 0x2;
inline constexpr std::uint32_t set_second_port = 0x4;
inline constexpr std::uint32_t set_gateway = 0x8;
inline constexpr std::uint32_t set_mask = 0x10;
inline constexpr std::uint32_t set_dhcp = 0x20;
inline constexpr std::uint32_t set_dns_auto = 0x40;
inline constexpr std::uint32_t set_ipv6_enabled = 0x80;
inline constexpr std::uint32_t set_ipv6_address = 0x100;
inline constexpr std::uint32_t set_ipv6_prefix = 0x200;
inline constexpr std::uint32_t set_ipv6_gateway = 0x400;
inline constexpr std::uint32_t set_ipv6_auto_address = 0x800;
inline constexpr std::uint32_t set_ipv6_dns_auto = 0x1000;

inline constexpr int max_dns_servers = 5;

struct network_setting {
  std::uint8_t mac[6] = {};
  std::string user;
  std::string password;
  std::uint32_t flags = 0;
  ip_address ipv4_address;
  std::uint16_t http_port = 0;
  std::uint16_t second_port = 0;  // carried, never sent
  ip_address gateway;
  ip_address subnet_mask;
  bool dhcp = false;
  bool dns_auto = false;
  std::string dns[max_dns_servers];
  std::int32_t dns_count = 0;
  bool ipv6_present = false;
  bool ipv6_enabled = false;
  ip_address ipv6_address;
  std::int32_t ipv6_prefix_length = 0;
  ip_address ipv6_gateway;
  bool ipv6_auto_address = false;
  bool ipv6_dns_auto = false;
  std::string ipv6_dns[max_dns_servers];
  std::int32_t ipv6_dns_count = 0;
};

struct time_setting {
  std::uint8_t mac[6] = {};
  std::string user;            // not sent
  std::string password;        // not sent
  std::int64_t time = 0;       // seconds since 1970, UTC
  std::int64_t time_zone = 0;  // sent unchanged
};

}  // namespace unsi
