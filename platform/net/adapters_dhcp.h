// Readers for what the system keeps about an interface outside getifaddrs: the
// default gateway from the routing table and DHCP leases from the lease files of
// systemd-networkd, NetworkManager's internal client and dhclient. Pure text in,
// values out, so tests feed them without a system.
#pragma once

#include <cstdint>
#include <string>

namespace platform_net {

struct dhcp_lease {
  std::string address;  // the leased address, dotted decimal
  std::string server;   // the DHCP server, dotted decimal ("0.0.0.0" when unknown)
  std::uint32_t obtained = 0;
  std::uint32_t expires = 0;
};

// The gateway of the first default route through interface in the text of
// /proc/net/route, dotted decimal, or "0.0.0.0".
std::string default_gateway(const std::string& route_text, const std::string& interface);

// A KEY=VALUE lease (systemd-networkd, NetworkManager internal client). The file
// holds no time of its own, so written (the file's modification time) counts as
// obtained and written + LIFETIME as the expiry. False when no ADDRESS is given.
bool parse_keyvalue_lease(const std::string& text, std::int64_t written, dhcp_lease& out);

// The last "lease { ... }" block of a dhclient lease file for interface whose
// fixed address is address. False when there is none.
bool parse_dhclient_leases(const std::string& text, const std::string& interface,
                           const std::string& address, dhcp_lease& out);

}  // namespace platform_net
