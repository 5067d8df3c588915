/*
 * Checks the conversions between the flat records of the entry points and the engine's own types,
 * in both directions. to_entry must fill a whole record, cutting long texts and overwriting old
 * bytes; from_entry must take from a setting only what its counts, flag bits and presence field
 * allow. The mapping of engine results to statuses is checked as well. The last tests call the
 * entry points themselves, with requests that are refused.
 */
#include "discovery/entry_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "discovery/unsi_entry.h"

namespace {

TEST(StatusOf, Table) {
  struct status_case {
    int result;
    int status;
  };
  // Some codes have a status of their own, and the others tried here fall back to 407. That goes
  // for 446 too: it is a status, but as an engine result it has no special meaning.
  const std::vector<status_case> cases = {
      {0, 0},       {10001, 407}, {10003, 446}, {10101, 447}, {10201, 447}, {10301, 447},
      {10102, 409}, {10202, 409}, {10302, 409}, {10103, 407}, {10203, 407}, {10303, 407},
      {10305, 400}, {1, 407},     {-1, 407},    {10002, 407}, {10304, 407}, {446, 407},
  };
  for (const status_case& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(c.status, unsi::status_of(c.result));
  }
}

TEST(EntryAddress, FamiliesMapBothWays) {
  struct family_case {
    std::int32_t entry_family;
    std::int32_t internal_family;
    std::int32_t back;
  };
  // The entry values are 1 for IPv4 and 2 for IPv6. The others tried here read as IPv4, so a trip
  // there and back turns 0, 7 or -1 into 1.
  const std::vector<family_case> cases = {
      {1, unsi::family_ipv4, 1}, {2, unsi::family_ipv6, 2},  {0, unsi::family_ipv4, 1},
      {7, unsi::family_ipv4, 1}, {-1, unsi::family_ipv4, 1},
  };
  for (const family_case& c : cases) {
    SCOPED_TRACE(c.entry_family);
    unsi_address address{};
    address.family = c.entry_family;
    address.bytes[0] = 10;
    // Byte 15 lies outside an IPv4 address, yet it is copied whatever the family says.
    address.bytes[15] = 99;
    const unsi::ip_address internal = unsi::from_entry(address);
    EXPECT_EQ(c.internal_family, internal.family);
    EXPECT_EQ(10, internal.bytes[0]);
    EXPECT_EQ(99, internal.bytes[15]);
    EXPECT_EQ(c.back, unsi::to_entry(internal).family);
  }
}

// Text lengths sit around the field limits: 127 just fits where 128 and 200 are cut, and for DNS
// texts 255 fits where 300 is cut. The negative channel shows that the sign survives.
unsi::device_info sample_device() {
  unsi::device_info info;
  unsi::parse_ip_address("192.168.0.10", info.address);
  info.http_port = 8080;
  info.model = std::string(200, 'm');
  info.serial = "S1";
  info.software_version = std::string(127, 'v');
  info.channel = -3;
  info.slot = 4;
  info.rack = std::string(128, 'r');
  info.rack_serial = "RS";
  const std::uint8_t mac[6] = {0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
  std::memcpy(info.mac, mac, 6);
  unsi::parse_ip_address("192.168.0.1", info.gateway);
  unsi::parse_ip_address("255.255.255.0", info.subnet_mask);
  info.dhcp = true;
  info.dns_auto = false;
  info.dns[0] = std::string(300, 'd');
  info.dns[3] = "9.9.9.9";
  info.ipv6_present = true;
  info.ipv6_enabled = true;
  unsi::parse_ip_address("fe80::1", info.ipv6_address);
  info.ipv6_prefix_length = 64;
  unsi::parse_ip_address("fe80::fe", info.ipv6_gateway);
  info.ipv6_auto_address = true;
  info.ipv6_dns_auto = false;
  info.ipv6_dns[1] = std::string(255, 'x');
  unsi::parse_ip_address("10.0.0.1", info.nic_address);
  info.module = unsi::module_id{{0xA8BFEB35u, 0x44190CF2u, 0x58F3A23Du, 0xBC45E981u}};
  return info;
}

TEST(EntryDevice, CopiesEveryFieldAndCutsTexts) {
  unsi_device device;
  std::memset(&device, 0x7f, sizeof device);  // stale bytes must not show through
  unsi::to_entry(sample_device(), device);
  EXPECT_EQ(1, device.address.family);
  EXPECT_EQ(192, device.address.bytes[0]);
  EXPECT_EQ(10, device.address.bytes[3]);
  // The record was full of 0x7f, so this zero shows that the byte after an IPv4 address is cleared
  // too.
  EXPECT_EQ(0, device.address.bytes[4]);
  EXPECT_EQ(8080, device.http_port);
  EXPECT_EQ(std::string(127, 'm'), device.model) << "a 200-character model is cut to 127";
  EXPECT_EQ("S1", std::string(device.serial));
  EXPECT_EQ(std::string(127, 'v'), device.software_version);
  EXPECT_EQ(-3, device.channel);
  EXPECT_EQ(4, device.slot);
  EXPECT_EQ(std::string(127, 'r'), device.rack);
  EXPECT_EQ("RS", std::string(device.rack_serial));
  EXPECT_EQ(0x5e, device.mac[5]);
  EXPECT_EQ(1, device.gateway.bytes[3]);
  EXPECT_EQ(255, device.subnet_mask.bytes[2]);
  EXPECT_EQ(1, device.dhcp);
  EXPECT_EQ(0, device.dns_auto);
  EXPECT_EQ(std::string(255, 'd'), device.dns[0]);
  // A text the engine left empty must still be written as an empty one, or the stale bytes would
  // be read as text.
  EXPECT_EQ("", std::string(device.dns[1]));
  EXPECT_EQ("9.9.9.9", std::string(device.dns[3]));
  EXPECT_EQ("", std::string(device.dns[4]));
  EXPECT_EQ(1, device.ipv6_present);
  EXPECT_EQ(1, device.ipv6_enabled);
  EXPECT_EQ(2, device.ipv6_address.family);
  EXPECT_EQ(0xfe, device.ipv6_address.bytes[0]);
  EXPECT_EQ(1, device.ipv6_address.bytes[15]);
  EXPECT_EQ(64, device.ipv6_prefix_length);
  EXPECT_EQ(2, device.ipv6_gateway.family);
  EXPECT_EQ(1, device.ipv6_auto_address);
  EXPECT_EQ(0, device.ipv6_dns_auto);
  EXPECT_EQ(std::string(255, 'x'), device.ipv6_dns[1]);
  EXPECT_EQ("", std::string(device.ipv6_dns[4]));
  EXPECT_EQ(1, device.nic_address.family);
  EXPECT_EQ(10, device.nic_address.bytes[0]);
  EXPECT_EQ(0xA8BFEB35u, device.module_id[0]);
  EXPECT_EQ(0xBC45E981u, device.module_id[3]);
}

// Clearing the whole record gives a setting with no flags, zero counts and empty texts, so each
// test fills in just the fields it is about.
unsi_network_setting empty_setting() {
  unsi_network_setting s;
  std::memset(&s, 0, sizeof s);
  return s;
}

TEST(EntrySetting, DnsCountSevenUsesFive) {
  unsi_network_setting s = empty_setting();
  s.dns_count = 7;
  for (int i = 0; i < 5; ++i) {
    std::snprintf(s.dns[i], sizeof s.dns[i], "10.0.0.%d", i + 1);
  }
  const unsi::network_setting out = unsi::from_entry(s);
  // The count is passed on unchanged although five texts are read, so a loop over dns needs its
  // own limit of five and can't rely on dns_count.
  EXPECT_EQ(7, out.dns_count);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ("10.0.0." + std::to_string(i + 1), out.dns[i]);
  }
}

TEST(EntrySetting, DnsTextsNeverBeyondTheCount) {
  unsi_network_setting s = empty_setting();
  s.dns_count = 2;
  std::strcpy(s.dns[0], "1.1.1.1");
  std::strcpy(s.dns[1], "2.2.2.2");
  // This text is past the count of 2, so it must not be taken over.
  std::strcpy(s.dns[2], "3.3.3.3");
  unsi::network_setting out = unsi::from_entry(s);
  EXPECT_EQ("2.2.2.2", out.dns[1]);
  EXPECT_EQ("", out.dns[2]);
  // A negative count means no texts at all; the first one is still filled in and must not come
  // through.
  s.dns_count = -1;
  out = unsi::from_entry(s);
  EXPECT_EQ("", out.dns[0]);
}

TEST(EntrySetting, OptionalValuesOnlyUnderTheirBits) {
  unsi_network_setting s = empty_setting();
  s.ipv4_address = {1, {10, 0, 0, 5}};
  s.gateway = {1, {10, 0, 0, 254}};
  s.subnet_mask = {1, {255, 255, 255, 0}};
  s.http_port = 81;
  s.second_port = 82;
  s.dhcp = 1;
  s.dns_auto = 1;
  // No flag bit is set yet, so the values filled in above must be ignored.
  unsi::network_setting out = unsi::from_entry(s);
  EXPECT_EQ("0.0.0.0", unsi::to_text(out.ipv4_address));
  EXPECT_EQ(0, out.http_port);
  EXPECT_FALSE(out.dhcp);
  EXPECT_FALSE(out.dns_auto);

  // These seven bits together are 0x7f, and with them all seven values from above come through.
  s.flags = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40;
  out = unsi::from_entry(s);
  EXPECT_EQ("10.0.0.5", unsi::to_text(out.ipv4_address));
  EXPECT_EQ("10.0.0.254", unsi::to_text(out.gateway));
  EXPECT_EQ("255.255.255.0", unsi::to_text(out.subnet_mask));
  EXPECT_EQ(81, out.http_port);
  EXPECT_EQ(82, out.second_port);
  EXPECT_TRUE(out.dhcp);
  EXPECT_TRUE(out.dns_auto);
  EXPECT_EQ(s.flags, out.flags);
}

TEST(EntrySetting, Ipv6ValuesOnlyWhenPresent) {
  unsi_network_setting s = empty_setting();
  // The IPv6 bits are set from the start, so in the first half it is the zero ipv6_present alone
  // that holds the values back.
  s.flags = 0x80 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000;
  s.ipv6_enabled = 1;
  s.ipv6_address = {2, {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
  s.ipv6_prefix_length = 64;
  s.ipv6_auto_address = 1;
  s.ipv6_dns_auto = 1;
  s.ipv6_dns_count = 1;
  std::strcpy(s.ipv6_dns[0], "::1");
  unsi::network_setting out = unsi::from_entry(s);
  EXPECT_FALSE(out.ipv6_present);
  EXPECT_FALSE(out.ipv6_enabled);
  EXPECT_EQ(0, out.ipv6_prefix_length);
  EXPECT_EQ("", out.ipv6_dns[0]);

  s.ipv6_present = 1;
  out = unsi::from_entry(s);
  EXPECT_TRUE(out.ipv6_present);
  EXPECT_TRUE(out.ipv6_enabled);
  EXPECT_EQ("fe80::1", unsi::to_text(out.ipv6_address));
  EXPECT_EQ(64, out.ipv6_prefix_length);
  EXPECT_TRUE(out.ipv6_auto_address);
  EXPECT_TRUE(out.ipv6_dns_auto);
  EXPECT_EQ("::1", out.ipv6_dns[0]);
}

TEST(EntrySetting, CredentialsStopAtTheirNulOrFieldEnd) {
  unsi_network_setting s = empty_setting();
  std::strcpy(s.user, "admin");
  // The field is full to its last byte, so the copy has to stop at the field size of 128 and can't
  // look for a NUL alone.
  std::memset(s.password, 'p', sizeof s.password);  // no NUL at all
  const unsi::network_setting out = unsi::from_entry(s);
  EXPECT_EQ("admin", out.user);
  EXPECT_EQ(std::string(128, 'p'), out.password);
}

TEST(EntryPoints, SetNetworkRefusesMissingOrIpv6AdapterWithoutSending) {
  unsi_network_setting s = empty_setting();
  // An adapter of the accepted family, so that in the second call below the missing setting is
  // what gets refused.
  unsi_address v4{1, {}};
  unsi_address v6{2, {}};
  EXPECT_EQ(400, unsi_set_network(nullptr, &s));
  EXPECT_EQ(400, unsi_set_network(&v4, nullptr));
  EXPECT_EQ(400, unsi_set_network(&v6, &s));
}

TEST(EntryPoints, StartSearchRefusesMissingOrIpv6Adapter) {
  unsi_address v6{2, {}};
  EXPECT_EQ(400, unsi_start_search(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr));
  EXPECT_EQ(400, unsi_start_search(&v6, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr));
  // Stopping gives 0 with nothing to stop, so a caller may also do it after a refused start.
  EXPECT_EQ(0, unsi_stop_search()) << "stop without a running search";
}

}  // namespace
