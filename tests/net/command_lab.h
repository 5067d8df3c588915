// Helpers for the request tests: settings at the entry point, the wire form of
// the expected requests written readably, and a camsim per test.
#pragma once

#include <cstring>
#include <string>

#include "discovery/unsi_entry.h"
#include "tests/net/search_events.h"
#include "tests/support/netns_lab.h"
#include "tests/support/raw_client.h"

namespace lorvane::test {

inline void parse_mac(const char* text, std::uint8_t mac[6]) {
  unsigned v[6] = {};
  std::sscanf(text, "%x-%x-%x-%x-%x-%x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  for (int i = 0; i < 6; ++i)
    mac[i] = static_cast<std::uint8_t>(v[i]);
}

inline unsi_network_setting setting_for(const char* mac, const char* user, const char* password) {
  unsi_network_setting s{};
  parse_mac(mac, s.mac);
  std::strncpy(s.user, user, sizeof s.user - 1);
  std::strncpy(s.password, password, sizeof s.password - 1);
  return s;
}

// DHCP on with automatic DNS: the plainest accepted setting.
inline unsi_network_setting dhcp_setting(const char* mac, const char* user, const char* password) {
  unsi_network_setting s = setting_for(mac, user, password);
  s.flags = UNSI_SET_DHCP | UNSI_SET_DNS_AUTO;
  s.dhcp = 1;
  s.dns_auto = 1;
  return s;
}

class CommandLab : public NetnsLab {
 protected:
  const unsi_address every_adapter_ = ipv4(0, 0, 0, 0);
};

}  // namespace lorvane::test
