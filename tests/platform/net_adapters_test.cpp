// get_adapters against interfaces made in a private network namespace.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/net/adapters.h"
#include "tests/support/netns_child.h"

namespace {

using lorvane::test::in_new_netns;
using lorvane::test::run_program;

// Six two-digit groups and five colons make 17 characters, and the 18th byte holds the terminator.
// The digits are lowercase, as the tests compare this text literally.
std::string mac_of(const platform_net::adapter& a) {
  char text[18];
  std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", a.mac[0], a.mac[1], a.mac[2],
                a.mac[3], a.mac[4], a.mac[5]);
  return text;
}

// "count\n" then one line per adapter: name mac address mask gateway dhcp server index.
std::string report(const platform_net::lease_places& places = platform_net::lease_places{}) {
  std::vector<platform_net::adapter> adapters;
  const int count = platform_net::get_adapters(adapters, places);
  std::ostringstream out;
  // The returned count is written apart from the lines, so a test can check it against the number
  // of adapters that follow.
  out << count << "\n";
  for (const platform_net::adapter& a : adapters) {
    // read_report splits on white space, so the order here must match its reads, and an empty
    // field would shift all the later ones.
    out << a.name << ' ' << mac_of(a) << ' ' << a.address << ' ' << a.mask << ' ' << a.gateway
        << ' ' << (a.dhcp_enabled ? "dhcp" : "static") << ' ' << a.dhcp_server << ' '
        << a.lease_obtained << ' ' << a.lease_expires << ' ' << a.index << "\n";
  }
  return out.str();
}

struct adapter_line {
  std::string name, mac, address, mask, gateway, dhcp, server;
  std::uint64_t obtained = 0, expires = 0, index = 0;
};

// Parses report(); fails the test on a child error.
bool read_report(const std::string& text, int& count, std::vector<adapter_line>& lines) {
  // Commands run inside the lambda report trouble as text starting with ERROR. ADD_FAILURE does
  // not stop the test, so callers wrap this function in ASSERT_TRUE.
  if (text.rfind("ERROR", 0) == 0 || text.empty()) {
    ADD_FAILURE() << text;
    return false;
  }
  std::istringstream in(text);
  in >> count;
  adapter_line line;
  // A line counts only when all ten fields are read, so a cut-off last line is dropped and shows
  // up as a mismatch with count.
  while (in >> line.name >> line.mac >> line.address >> line.mask >> line.gateway >> line.dhcp >>
         line.server >> line.obtained >> line.expires >> line.index) {
    lines.push_back(line);
  }
  return true;
}

class AdaptersInNamespace : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!lorvane::test::running_as_root()) {
      // A skip in SetUp keeps the test body from running, so no test here tries to make a
      // namespace without root.
      GTEST_SKIP() << "needs root to create a network namespace and interfaces";
    }
  }
};

TEST_F(AdaptersInNamespace, OnlyLoopbackGivesNone) {
  // No check in these tests accepts -2, so a count that was never filled in cannot pass.
  int count = -2;
  std::vector<adapter_line> lines;
  // A new network namespace holds nothing but its loopback interface, so a count of 0 means that
  // loopback was left out.
  ASSERT_TRUE(read_report(in_new_netns([] { return report(); }), count, lines));
  EXPECT_EQ(0, count);
  EXPECT_TRUE(lines.empty());
}

TEST_F(AdaptersInNamespace, VethPairWithAddressesAndGateway) {
  const std::string text = in_new_netns([] {
    const std::vector<std::vector<std::string>> commands = {
        {"ip", "link", "add", "lv0", "type", "veth", "peer", "name", "lv1"},
        {"ip", "link", "set", "lv0", "address", "02:00:00:00:00:01"},
        {"ip", "link", "set", "lv1", "address", "02:00:00:00:00:02"},
        {"ip", "addr", "add", "10.200.0.1/24", "dev", "lv0"},
        {"ip", "addr", "add", "10.200.0.7/24", "dev", "lv0"},
        // An address under a label must count for its interface.
        {"ip", "addr", "add", "10.201.0.1/16", "dev", "lv1", "label", "lv1:x"},
        {"ip", "link", "set", "lv0", "up"},
        {"ip", "link", "set", "lv1", "up"},
        {"ip", "route", "add", "default", "via", "10.200.0.254", "dev", "lv0"},
    };
    for (const auto& command : commands) {
      if (!run_program(command)) {
        // Names the first three words of the command, for example "ERROR: ip link add failed",
        // which read_report then shows as the failure.
        return "ERROR: " + command[0] + " " + command[1] + " " + command[2] + " failed";
      }
    }
    return report();
  });
  int count = -2;
  std::vector<adapter_line> lines;
  ASSERT_TRUE(read_report(text, count, lines));
  // Both ends of the veth pair stay in the same namespace, so each one counts as an adapter.
  ASSERT_EQ(2, count) << text;
  ASSERT_EQ(2u, lines.size());
  EXPECT_LT(lines[0].index, lines[1].index) << "adapters come in interface order";
  std::map<std::string, adapter_line> by_name;
  for (const adapter_line& l : lines) {
    by_name[l.name] = l;
  }
  ASSERT_EQ(1u, by_name.count("lv0"));
  ASSERT_EQ(1u, by_name.count("lv1"));
  const adapter_line& lv0 = by_name["lv0"];
  EXPECT_EQ("02:00:00:00:00:01", lv0.mac);
  EXPECT_EQ("10.200.0.1", lv0.address) << "the first address is the adapter's address";
  EXPECT_EQ("255.255.255.0", lv0.mask);
  EXPECT_EQ("10.200.0.254", lv0.gateway);
  EXPECT_EQ("static", lv0.dhcp);
  EXPECT_EQ("0.0.0.0", lv0.server);
  EXPECT_EQ(0u, lv0.obtained);
  EXPECT_EQ(0u, lv0.expires);
  const adapter_line& lv1 = by_name["lv1"];
  EXPECT_EQ("02:00:00:00:00:02", lv1.mac);
  EXPECT_EQ("10.201.0.1", lv1.address);
  EXPECT_EQ("255.255.0.0", lv1.mask);
  EXPECT_EQ("0.0.0.0", lv1.gateway) << "the default route leaves through lv0 only";
}

TEST_F(AdaptersInNamespace, InterfaceWithoutAddressReportsZeroes) {
  const std::string text = in_new_netns([] {
    if (!run_program({"ip", "link", "add", "lv0", "type", "veth", "peer", "name", "lv1"})) {
      return std::string("ERROR: veth");
    }
    return report();
  });
  int count = -2;
  std::vector<adapter_line> lines;
  ASSERT_TRUE(read_report(text, count, lines));
  ASSERT_EQ(2, count);
  for (const adapter_line& l : lines) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ("0.0.0.0", l.address);
    EXPECT_EQ("0.0.0.0", l.mask);
    EXPECT_EQ("0.0.0.0", l.gateway);
  }
}

TEST_F(AdaptersInNamespace, TunWithoutHardwareAddressIsNotListedTapIs) {
  if (!std::filesystem::exists("/dev/net/tun")) {
    GTEST_SKIP() << "/dev/net/tun is missing: tun and tap devices cannot be made";
  }
  const std::string text = in_new_netns([] {
    // A tun device carries bare IP packets and has no hardware address, while a tap device has an
    // Ethernet one. The tun gets an IPv4 address, so the lack of one cannot be why it is left out.
    if (!run_program({"ip", "tuntap", "add", "lvtun0", "mode", "tun"}) ||
        !run_program({"ip", "addr", "add", "10.202.0.1/24", "dev", "lvtun0"}) ||
        !run_program({"ip", "tuntap", "add", "lvtap0", "mode", "tap"})) {
      return std::string("ERROR: tuntap");
    }
    return report();
  });
  int count = -2;
  std::vector<adapter_line> lines;
  ASSERT_TRUE(read_report(text, count, lines));
  ASSERT_EQ(1, count) << text;
  EXPECT_EQ("lvtap0", lines[0].name);
}

TEST_F(AdaptersInNamespace, IpipTunnelIsNotListed) {
  const std::string text = in_new_netns([] {
    if (!run_program({"ip", "link", "add", "lv0", "type", "veth", "peer", "name", "lv1"}) ||
        !run_program({"ip", "addr", "add", "10.200.0.1/24", "dev", "lv0"})) {
      return std::string("ERROR: veth");
    }
    // The result is ignored because ipip may be built into the kernel; whether the tunnel can be
    // made is decided by the next command.
    run_program({"modprobe", "ipip"});
    if (!run_program({"ip", "link", "add", "lvt0", "type", "ipip", "local", "10.200.0.1", "remote",
                      "10.200.0.2"})) {
      // GTEST_SKIP has to be called from the test body, so the lambda hands back a marker. It must
      // be checked before read_report, which knows nothing of it.
      return std::string("SKIP");
    }
    run_program({"ip", "addr", "add", "10.203.0.1/30", "dev", "lvt0"});
    return report();
  });
  if (text == "SKIP") {
    GTEST_SKIP() << "the kernel cannot make an ipip tunnel (no ipip support or module)";
  }
  int count = -2;
  std::vector<adapter_line> lines;
  ASSERT_TRUE(read_report(text, count, lines));
  // The two are the ends of the veth pair. The ipip driver may also add its own tunl0 device to
  // the namespace, so that name is checked as well.
  EXPECT_EQ(2, count) << text;
  for (const adapter_line& l : lines) {
    EXPECT_NE("lvt0", l.name);
    EXPECT_NE("tunl0", l.name);
  }
}

TEST_F(AdaptersInNamespace, DhcpLeaseForTheCurrentAddressOnly) {
  // The process id in the name keeps test runs that overlap from sharing lease files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lorvane-leases-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "networkd");
  std::filesystem::create_directories(dir / "dhclient");
  platform_net::lease_places places;
  places.networkd_dir = (dir / "networkd").string();
  // This folder is never created, so the lookup also has to cope with a lease place that does not
  // exist.
  places.network_manager_dir = (dir / "nm").string();
  places.dhclient_dir = (dir / "dhclient").string();
  const std::string text = in_new_netns([&] {
    if (!run_program({"ip", "link", "add", "lv0", "type", "veth", "peer", "name", "lv1"}) ||
        !run_program({"ip", "addr", "add", "10.200.0.1/24", "dev", "lv0"}) ||
        !run_program({"ip", "addr", "add", "10.200.9.9/24", "dev", "lv1"})) {
      return std::string("ERROR: veth");
    }
    std::vector<platform_net::adapter> adapters;
    // This first call only finds out the interface indexes, because the networkd lease file is
    // named after one. The files written below are seen by the second call, inside report(places).
    platform_net::get_adapters(adapters, places);
    for (const platform_net::adapter& a : adapters) {
      if (a.name == "lv0") {
        // systemd-networkd keeps the lease under the interface index.
        std::ofstream(places.networkd_dir + "/" + std::to_string(a.index))
            << "# This is private data. Do not parse.\nADDRESS=10.200.0.1\n"
               "SERVER_ADDRESS=10.200.0.250\nLIFETIME=3600\n";
      } else {
        // A lease for another address is stale: the interface is not on DHCP now.
        std::ofstream(places.dhclient_dir + "/dhclient.leases")
            << "lease {\n  interface \"lv1\";\n  fixed-address 10.200.9.8;\n"
               "  option dhcp-server-identifier 10.200.9.1;\n}\n";
      }
    }
    return report(places);
  });
  // Removed before the first assertion, since a failing ASSERT leaves the test at once and would
  // leave the folder behind.
  std::filesystem::remove_all(dir);
  int count = -2;
  std::vector<adapter_line> lines;
  ASSERT_TRUE(read_report(text, count, lines));
  ASSERT_EQ(2, count) << text;
  for (const adapter_line& l : lines) {
    SCOPED_TRACE(l.name);
    if (l.name == "lv0") {
      EXPECT_EQ("dhcp", l.dhcp);
      EXPECT_EQ("10.200.0.250", l.server);
      // The lease file gives only a lifetime, so the exact start cannot be known here. The test
      // checks that there is one and that the end lies 3600 seconds after it.
      EXPECT_GT(l.obtained, 0u);
      EXPECT_EQ(l.obtained + 3600, l.expires);
    } else {
      EXPECT_EQ("static", l.dhcp);
      EXPECT_EQ("0.0.0.0", l.server);
    }
  }
}

}  // namespace
