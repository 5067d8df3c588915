// The local network adapters, as the system tells them: one entry per interface
// with a 6-byte hardware address (loopback and tunnels are not adapters), with its
// first IPv4 address, mask, default gateway and DHCP lease.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform_net {

struct adapter {
  std::string name;         // interface name, e.g. "eth0"
  std::string description;  // interface kind or driver where the system tells it
  std::uint32_t index = 0;  // interface index
  std::uint8_t mac[6] = {};
  // Dotted-decimal texts; "0.0.0.0" when the interface has none.
  std::string address = "0.0.0.0";
  std::string mask = "0.0.0.0";
  std::string gateway = "0.0.0.0";
  bool dhcp_enabled = false;
  std::string dhcp_server = "0.0.0.0";
  std::uint32_t lease_obtained = 0;  // seconds since 1970; 0 without DHCP
  std::uint32_t lease_expires = 0;
};

// Where DHCP leases are looked for; the defaults are the system's places.
struct lease_places {
  std::string networkd_dir = "/run/systemd/netif/leases";
  std::string network_manager_dir = "/var/lib/NetworkManager";
  std::string dhclient_dir = "/var/lib/dhcp";
  std::string route_file = "/proc/net/route";
};

// Fills adapters in interface order. Returns their number (0 when there is none),
// or -1 when the interface list cannot be read.
int get_adapters(std::vector<adapter>& adapters, const lease_places& places = lease_places{});

}  // namespace platform_net
