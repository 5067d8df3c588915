// The set-network options as the settings form would have built them into a
// DeviceStruct, and the MAC and adapter arguments shared by the commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "discovery/unsi_entry.h"
#include "settings/device_struct.h"

namespace lorvane::cli {

struct NetworkOptions {
  std::string mac;  // already in MacArgument's form
  std::string user;
  bool dhcp = false;
  std::optional<std::string> ip;
  std::optional<std::string> mask;
  std::optional<std::string> gateway;
  std::optional<std::string> dns;  // "auto" or "PRIMARY[,SECONDARY]"
  std::string port = "80";
  bool ping_check = false;
};

// What the camera reports now; a fixed address without --dns keeps these DNS
// servers, as the form shows them in its DNS fields.
struct CurrentSettings {
  std::string ip;
  std::string primary_dns;
  std::string secondary_dns;
};

// A DNS server as the form shows a camera's: the form sends "0.0.0.0" for a field
// left empty and the camera reports it back so, which shows as the empty field
// again (kept as "0.0.0.0" it would fail the DNS rule on the next setting).
std::string DnsAsShown(const std::string& reported);

struct BuiltSetting {
  DeviceStruct setting;  // without the password
  bool same_address = false;
};

// A usage problem in words, or nothing. A fixed address needs a mask and comes with
// typed DNS servers ("--dns auto" is refused with it, as the form disables that
// choice); --dhcp and --ip exclude each other and one of them is required.
std::optional<std::string> CheckNetworkOptions(const NetworkOptions& options);

// Does the camera's current state matter for this setting: the address for the
// ping probe, the DNS servers for a fixed address without --dns.
bool NeedsCurrentSettings(const NetworkOptions& options);

// The record the form would build: address, mask, gateway, DNS and port texts with
// every blank removed, name as given; "--port 80" is the port-80 choice, any other
// text the typed port. same_address tells whether the typed address is the
// camera's current one (then it is not probed).
BuiltSetting BuildDeviceStruct(const NetworkOptions& options,
                               const std::optional<CurrentSettings>& current);

// Six two-digit hexadecimal numbers joined by "-" or ":", as the lower-case text
// joined by "-"; nothing for any other text.
std::optional<std::string> MacArgument(const std::string& text);

// The six bytes of a MAC text in MacArgument's form, as the requests carry them.
void MacBytes(const std::string& text, std::uint8_t mac[6]);

// A dotted IPv4 adapter address ("0.0.0.0" = every adapter); nothing otherwise.
std::optional<unsi_address> NicArgument(const std::string& text);

}  // namespace lorvane::cli
