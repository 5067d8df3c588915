#include "platform/net/adapters_dhcp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Addresses are hex with the lowest byte first: 0100A8C0 read from its end is C0 A8 00 01, which
// is 192.168.0.1. In Flags, 1 means up and 2 means gateway, so the 0002 of eth3 is a gateway route
// that is not up. Of the two eth0 default routes, the one listed first also has the lower metric.
const std::string route_table =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth1\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
    "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
    "eth0\t00000000\t0200A8C0\t0003\t0\t0\t200\t00000000\t0\t0\t0\n"
    "eth2\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth3\t00000000\t0A0B0C0D\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";

TEST(DefaultGateway, Table) {
  struct gateway_case {
    std::string interface;
    std::string gateway;
  };
  const std::vector<gateway_case> cases = {
      {"eth0", "192.168.0.1"},  // the first default route wins
      {"eth1", "0.0.0.0"},      // only a subnet route
      {"eth2", "0.0.0.0"},      // default route without a gateway
      {"eth3", "0.0.0.0"},      // route not up
      {"eth", "0.0.0.0"},       // names compare whole
      {"wlan0", "0.0.0.0"},
  };
  for (const gateway_case& c : cases) {
    SCOPED_TRACE(c.interface);
    EXPECT_EQ(c.gateway, platform_net::default_gateway(route_table, c.interface));
  }
  EXPECT_EQ("0.0.0.0", platform_net::default_gateway("", "eth0"));
  // Flags 3 and a zero mask would fit a default route, so it is the non-hex destination and
  // gateway that must make the row yield nothing.
  EXPECT_EQ("0.0.0.0",
            platform_net::default_gateway("header\neth0 zz yy 3 0 0 0 00000000\n", "eth0"));
}

TEST(KeyValueLease, ReadsAddressServerAndLifetime) {
  platform_net::dhcp_lease lease;
  ASSERT_TRUE(platform_net::parse_keyvalue_lease(
      "# This is private data. Do not parse.\nADDRESS=192.168.1.50\nNETMASK=255.255.255.0\n"
      "SERVER_ADDRESS=192.168.1.1\nT1=1800\nLIFETIME=3600\n",
      1000000, lease));
  EXPECT_EQ("192.168.1.50", lease.address);
  EXPECT_EQ("192.168.1.1", lease.server);
  // The text holds no start time. The time passed in becomes the start, and the end is 1000000 +
  // 3600; T1 plays no part in it.
  EXPECT_EQ(1000000u, lease.obtained);
  EXPECT_EQ(1003600u, lease.expires);
}

TEST(KeyValueLease, Table) {
  struct lease_case {
    std::string name;
    std::string text;
    bool ok;
    std::string server;
    std::uint32_t expires;
  };
  // With 100 as the current time, LIFETIME=60 ends at 160. A missing or negative lifetime leaves
  // the end at 0, not at 100. Only the address is required: a bad server or lifetime does not fail
  // the parse.
  const std::vector<lease_case> cases = {
      {"no address", "SERVER_ADDRESS=1.2.3.4\nLIFETIME=60\n", false, "", 0},
      {"bad address", "ADDRESS=1.2.3\n", false, "", 0},
      {"no server", "ADDRESS=1.2.3.4\nLIFETIME=60\n", true, "0.0.0.0", 160},
      {"no lifetime", "ADDRESS=1.2.3.4\n", true, "0.0.0.0", 0},
      {"bad lifetime", "ADDRESS=1.2.3.4\nLIFETIME=-5\n", true, "0.0.0.0", 0},
      {"bad server ignored", "ADDRESS=1.2.3.4\nSERVER_ADDRESS=x\n", true, "0.0.0.0", 0},
  };
  for (const lease_case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_net::dhcp_lease lease;
    ASSERT_EQ(c.ok, platform_net::parse_keyvalue_lease(c.text, 100, lease));
    if (c.ok) {
      EXPECT_EQ(c.server, lease.server);
      EXPECT_EQ(c.expires, lease.expires);
    }
  }
}

const std::string dhclient_file =
    "default-duid \"\\000\\001\";\n"
    "# a comment { with braces }\n"
    "lease {\n"
    "  interface \"eth0\";\n"
    "  fixed-address 192.168.1.40;\n"
    "  option dhcp-lease-time 7200;\n"
    "  option dhcp-server-identifier 192.168.1.1;\n"
    "  expire 2 2026/12/15 10:00:00;\n"
    "}\n"
    "lease {\n"
    "  interface \"eth0\";\n"
    "  fixed-address 192.168.1.50;\n"
    "  option subnet-mask 255.255.255.0;\n"
    "  option dhcp-lease-time 86400;\n"
    "  option dhcp-server-identifier 192.168.1.2;\n"
    "  renew 2 2026/12/15 01:00:00;\n"
    "  expire 2 2026/12/15 13:00:00;\n"
    "}\n"
    "lease {\n"
    "  interface \"eth1\";\n"
    "  fixed-address 192.168.1.50;\n"
    "  option dhcp-server-identifier 10.9.9.9;\n"
    "  expire epoch 1800000000;\n"
    "}\n";

TEST(DhclientLeases, LastBlockForInterfaceAndAddress) {
  platform_net::dhcp_lease lease;
  ASSERT_TRUE(platform_net::parse_dhclient_leases(dhclient_file, "eth0", "192.168.1.50", lease));
  EXPECT_EQ("192.168.1.2", lease.server);
  // 2026-12-15 13:00:00 UTC
  EXPECT_EQ(1797339600u, lease.expires);
  // The start is counted back from the end by the lease time of 86400 seconds, giving 13:00 one
  // day earlier. The renew time is not used.
  EXPECT_EQ(1797339600u - 86400u, lease.obtained);

  ASSERT_TRUE(platform_net::parse_dhclient_leases(dhclient_file, "eth0", "192.168.1.40", lease));
  EXPECT_EQ("192.168.1.1", lease.server);

  ASSERT_TRUE(platform_net::parse_dhclient_leases(dhclient_file, "eth1", "192.168.1.50", lease));
  EXPECT_EQ("10.9.9.9", lease.server);
  EXPECT_EQ(1800000000u, lease.expires);
  // The lease object was already filled by the calls above, so a 0 here also shows that an old
  // start does not survive.
  EXPECT_EQ(0u, lease.obtained) << "without a lease time the start is unknown";

  EXPECT_FALSE(platform_net::parse_dhclient_leases(dhclient_file, "eth0", "192.168.1.99", lease));
  EXPECT_FALSE(platform_net::parse_dhclient_leases(dhclient_file, "eth2", "192.168.1.50", lease));
  EXPECT_FALSE(platform_net::parse_dhclient_leases("", "eth0", "192.168.1.50", lease));
  // The block is cut off before its address and closing brace. Asking for an empty address must
  // not match the address that was never read.
  EXPECT_FALSE(platform_net::parse_dhclient_leases("lease { interface \"eth0\"; fixed-address",
                                                   "eth0", "", lease));
}

}  // namespace
