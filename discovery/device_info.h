// One camera as read from an enquiry reply, plus where and when it was heard.
#pragma once

#include <cstdint>
#include <string>

#include "discovery/ip_address.h"
#include "discovery/module_id.h"

namespace unsi {

struct device_info {
  ip_address address;
  std::uint16_t http_port = 0;
  std::string model;
  std::string serial;
  std::string software_version;
  std::int32_t channel = 0;
  std::int32_t slot = 0;
  std::string rack;
  std::string rack_serial;
  std::uint8_t mac[6] = {};
  ip_address gateway;
  ip_address subnet_mask;
  bool dhcp = false;
  bool dns_auto = false;
  std::string dns[5];  // DNS1 to DNS4; the fifth stays empty
  bool ipv6_present = false;
  bool ipv6_enabled = false;
  ip_address ipv6_address;
  std::int32_t ipv6_prefix_length = 0;
  ip_address ipv6_gateway;
  bool ipv6_auto_address = false;
  bool ipv6_dns_auto = false;
  std::string ipv6_dns[5];  // v6DNS1, v6DNS2; the rest stay empty
  ip_address nic_address;   // local address of the adapter the reply came through
  module_id module;
  std::int64_t last_seen = 0;  // seconds since 1970
};

}  // namespace unsi
