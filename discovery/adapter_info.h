// One local network adapter as the framework hands it to its modules.
#pragma once

#include <cstdint>
#include <string>

#include "discovery/ip_address.h"

namespace unsi {

struct adapter_info {
  std::string name;
  std::string description;
  std::uint8_t mac[6] = {};
  // "0.0.0.0" while the adapter has no address; every user skips such adapters.
  ip_address address;
  ip_address mask;
  ip_address gateway;
  bool dhcp_enabled = false;
  ip_address dhcp_server;
  std::uint32_t lease_obtained = 0;
  std::uint32_t lease_expires = 0;
  // The interface's index: an interface removed and made again under the same name
  // gets a new one, and a socket tied to the old one hears nothing any more.
  std::uint32_t index = 0;
};

}  // namespace unsi
