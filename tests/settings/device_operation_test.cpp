/*
 * Exercises both directions of CDeviceOperation: a found camera becomes the texts and choices of
 * the form, and a filled DeviceStruct becomes the binary request for the framework. No network is
 * touched, because SetSetNetworkFunction installs a Capture callback that stores copies of what
 * SendSetting hands over and answers with a chosen status. That callback has to be installed
 * before SendSetting runs, and its Capture must stay alive while the operation can call it. The
 * assertions then read the stored request field by field.
 */
#include "settings/device_operation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/unsi_address.h"

namespace {

using lorvane::test::ipv4;

// Builds a camera record whose address, mask, gateway, MAC and first DNS server are fixed, so that
// tests vary just the two mode bytes and the port. The second DNS text is left empty to show that
// an unset server reaches the form as an empty string.
std::shared_ptr<CDeviceEntry> entry(std::uint8_t dhcp, std::uint8_t dns_auto, std::uint16_t port) {
  unsi_device d{};
  const std::uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  std::memcpy(d.mac, mac, 6);
  d.address = ipv4(192, 168, 0, 100);
  d.subnet_mask = ipv4(255, 255, 255, 0);
  d.gateway = ipv4(192, 168, 0, 1);
  d.http_port = port;
  d.dhcp = dhcp;
  d.dns_auto = dns_auto;
  std::strcpy(d.dns[0], "8.8.8.8");
  std::strcpy(d.dns[1], "");
  return std::make_shared<CDeviceEntry>(d);
}

TEST(MakeDeviceStruct, TheCamerasSettingsForTheForm) {
  CDeviceOperation op;
  EXPECT_EQ(nullptr, op.MakeDeviceStruct(nullptr));

  // Each choice is held as a pair of opposite flags, so both halves are checked: a DHCP byte of 0
  // must clear useDhcp and also set useFixedIp. The MAC bytes 0x1A and 0x2B come out as lower-case
  // hex joined by dashes.
  const auto fixed = op.MakeDeviceStruct(entry(0, 0, 80));
  ASSERT_NE(nullptr, fixed);
  EXPECT_EQ("00-1a-2b-3c-4d-5e", fixed->macAddress);
  EXPECT_FALSE(fixed->useDhcp);
  EXPECT_TRUE(fixed->useFixedIp);
  EXPECT_EQ("192.168.0.100", fixed->ipAddress);
  EXPECT_EQ("255.255.255.0", fixed->subnetMask);
  EXPECT_EQ("192.168.0.1", fixed->defaultGateway);
  EXPECT_FALSE(fixed->dnsAuto);
  EXPECT_TRUE(fixed->dnsManual);
  EXPECT_EQ("8.8.8.8", fixed->primaryDns);
  EXPECT_EQ("", fixed->secondaryDns);
  EXPECT_EQ("80", fixed->httpPort);
  EXPECT_TRUE(fixed->port80);
  EXPECT_FALSE(fixed->portCustom);
  EXPECT_EQ("", fixed->adminName);
  EXPECT_EQ("", fixed->adminPassword);
  EXPECT_FALSE(fixed->skipIfPingAnswers);

  // The opposite byte values flip each pair. Port 8080 selects the custom choice, while the port
  // text is filled in either way.
  const auto dhcp = op.MakeDeviceStruct(entry(1, 1, 8080));
  EXPECT_TRUE(dhcp->useDhcp);
  EXPECT_FALSE(dhcp->useFixedIp);
  EXPECT_TRUE(dhcp->dnsAuto);
  EXPECT_FALSE(dhcp->dnsManual);
  EXPECT_EQ("8080", dhcp->httpPort);
  EXPECT_FALSE(dhcp->port80);
  EXPECT_TRUE(dhcp->portCustom);
}

TEST(DeviceStruct, AssignmentCopiesEveryFieldAndSelfAssignmentIsHarmless) {
  DeviceStruct a;
  // Sets one flag of each pair and leaves its partner false, so a copy that mixed up two partners
  // would show in the checks below.
  a.useFixedIp = a.dnsManual = a.portCustom = a.skipIfPingAnswers = true;
  a.macAddress = "m";
  a.ipAddress = "i";
  a.subnetMask = "s";
  a.defaultGateway = "g";
  a.primaryDns = "p";
  a.secondaryDns = "q";
  a.httpPort = "h";
  a.adminName = "n";
  a.adminPassword = "w";
  DeviceStruct b;
  b = a;
  EXPECT_TRUE(b.useFixedIp && b.dnsManual && b.portCustom && b.skipIfPingAnswers);
  EXPECT_FALSE(b.useDhcp || b.dnsAuto || b.port80);
  // Each text is a different letter, so one joined string reveals a field that was skipped or
  // swapped with another.
  EXPECT_EQ("mispgqhnw", b.macAddress + b.ipAddress + b.subnetMask + b.primaryDns +
                             b.defaultGateway + b.secondaryDns + b.httpPort + b.adminName +
                             b.adminPassword);
  // Assigning through a reference makes this a real self-assignment. The address must survive it,
  // which would fail if the target were cleared before the source was read.
  DeviceStruct& same = b;
  b = same;
  EXPECT_EQ("i", b.ipAddress);
}

// Captures the request handed to the framework.
struct Capture {
  int calls = 0;
  unsi_address nic{};
  unsi_network_setting request{};
  int status = 0;
  // The returned function holds a pointer to this Capture, so the object must neither move nor be
  // destroyed while the operation may still call it. Both arguments are copied during the call,
  // which lets a test examine them after SendSetting has returned.
  CDeviceOperation::SetNetworkFunction get() {
    return [this](const unsi_address* n, const unsi_network_setting* s) {
      ++calls;
      nic = *n;
      request = *s;
      return status;
    };
  }
};

// The request one SendSetting of `setting` hands to the framework.
unsi_network_setting sent_request(const DeviceStruct& setting) {
  // The capture is declared before the operation and therefore destroyed after it, so the
  // installed callback does not outlive its target.
  Capture capture;
  CDeviceOperation op;
  op.SetSetNetworkFunction(capture.get());
  op.SendSetting(setting);
  return capture.request;
}

// Fills in just the MAC and the credentials. A test has to pick the address, DNS and port choices
// itself.
DeviceStruct typed() {
  DeviceStruct s;
  s.macAddress = "00-1a-2b-3c-4d-5e";
  s.adminName = "admin1";
  s.adminPassword = "secret99";
  return s;
}

bool all_zero(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    if (p[i] != 0)
      return false;
  }
  return true;
}

// Checks the parts that do not depend on the address, DNS or port choice. It expects the values
// set by typed(), so a test that changes the MAC or the credentials cannot use it.
void expect_common(const unsi_network_setting& r) {
  const std::uint8_t mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
  EXPECT_EQ(0, std::memcmp(mac, r.mac, 6));
  EXPECT_STREQ("admin1", r.user);
  EXPECT_STREQ("secret99", r.password);
  EXPECT_EQ(0, r.second_port);
  EXPECT_EQ(0, r.ipv6_present);
  EXPECT_EQ(0, r.ipv6_enabled);
  EXPECT_TRUE(all_zero(&r.ipv6_address, sizeof r.ipv6_address));
  EXPECT_EQ(0, r.ipv6_prefix_length);
  EXPECT_TRUE(all_zero(&r.ipv6_gateway, sizeof r.ipv6_gateway));
  EXPECT_EQ(0, r.ipv6_auto_address);
  EXPECT_EQ(0, r.ipv6_dns_auto);
  EXPECT_EQ(0, r.ipv6_dns_count);
  EXPECT_TRUE(all_zero(r.ipv6_dns, sizeof r.ipv6_dns));
  // Starts at the third DNS slot and covers three slots, because SendSetting fills at most the
  // first two.
  EXPECT_TRUE(all_zero(r.dns[2], sizeof r.dns[2] * 3));
}

TEST(SendSetting, DhcpSendsOnlyTheDhcpBytePortDnsChoiceAndCredentials) {
  Capture capture;
  capture.status = 0;
  CDeviceOperation op;
  op.SetSetNetworkFunction(capture.get());
  DeviceStruct s = typed();
  s.useDhcp = true;
  s.ipAddress = "10.0.0.5";  // typed, but not sent with DHCP
  s.subnetMask = "255.0.0.0";
  s.defaultGateway = "10.0.0.1";
  s.dnsAuto = true;
  s.port80 = true;
  s.httpPort = "8080";  // ignored with port 80 chosen
  EXPECT_EQ(0, op.SendSetting(s));
  ASSERT_EQ(1, capture.calls);

  EXPECT_EQ(UNSI_FAMILY_IPV4, capture.nic.family);
  EXPECT_TRUE(all_zero(capture.nic.bytes, 16)) << "every adapter";
  const auto& r = capture.request;
  expect_common(r);
  EXPECT_EQ(0x20u | 0x2u | 0x40u, r.flags);
  EXPECT_EQ(1, r.dhcp);
  EXPECT_EQ(80, r.http_port);
  EXPECT_EQ(1, r.dns_auto);
  EXPECT_EQ(0, r.dns_count);
  EXPECT_TRUE(all_zero(r.dns, sizeof r.dns));
  // With DHCP the address record still carries the IPv4 family and only its bytes are zero,
  // whereas gateway and mask are zero throughout, family included.
  EXPECT_EQ(UNSI_FAMILY_IPV4, r.ipv4_address.family);
  EXPECT_TRUE(all_zero(r.ipv4_address.bytes, 16));
  EXPECT_TRUE(all_zero(&r.gateway, sizeof r.gateway));
  EXPECT_TRUE(all_zero(&r.subnet_mask, sizeof r.subnet_mask));
}

TEST(SendSetting, FixedWithGatewayManualDnsAndCustomPort) {
  Capture capture;
  // Any non-zero value would do here. It shows that SendSetting passes the framework's status on
  // without translating it.
  capture.status = 447;
  CDeviceOperation op;
  op.SetSetNetworkFunction(capture.get());
  DeviceStruct s = typed();
  s.useFixedIp = true;
  s.ipAddress = "192.168.1.10";
  s.subnetMask = "255.255.255.0";
  s.defaultGateway = "192.168.1.1";
  s.dnsManual = true;
  s.primaryDns = "010.001.001.001";  // sent as typed
  s.secondaryDns = "8.8.4.4";
  s.portCustom = true;
  s.httpPort = "8080a";
  EXPECT_EQ(447, op.SendSetting(s)) << "the status comes back unchanged";

  const auto& r = capture.request;
  expect_common(r);
  // Compared with the DHCP request, 0x1, 0x10 and 0x8 are added. The next test, which has no
  // gateway, lacks 0x8.
  EXPECT_EQ(0x20u | 0x2u | 0x40u | 0x1u | 0x10u | 0x8u, r.flags);
  EXPECT_EQ(0, r.dhcp);
  const std::uint8_t ip[4] = {192, 168, 1, 10};
  const std::uint8_t mask[4] = {255, 255, 255, 0};
  const std::uint8_t gw[4] = {192, 168, 1, 1};
  EXPECT_EQ(UNSI_FAMILY_IPV4, r.ipv4_address.family);
  // The octets lie in written order at the start of the 16-byte array, 192 first, and the
  // remaining 12 bytes must stay zero.
  EXPECT_EQ(0, std::memcmp(ip, r.ipv4_address.bytes, 4));
  EXPECT_TRUE(all_zero(r.ipv4_address.bytes + 4, 12));
  EXPECT_EQ(UNSI_FAMILY_IPV4, r.subnet_mask.family);
  EXPECT_EQ(0, std::memcmp(mask, r.subnet_mask.bytes, 4));
  EXPECT_EQ(UNSI_FAMILY_IPV4, r.gateway.family);
  EXPECT_EQ(0, std::memcmp(gw, r.gateway.bytes, 4));
  EXPECT_EQ(8080, r.http_port);
  EXPECT_EQ(0, r.dns_auto);
  EXPECT_EQ(2, r.dns_count);
  EXPECT_STREQ("010.001.001.001", r.dns[0]);
  EXPECT_STREQ("8.8.4.4", r.dns[1]);
}

TEST(SendSetting, FixedWithoutGatewayAndOnlyAPrimaryDns) {
  Capture capture;
  CDeviceOperation op;
  op.SetSetNetworkFunction(capture.get());
  DeviceStruct s = typed();
  s.useFixedIp = true;
  s.ipAddress = "10.1.2.3";
  s.subnetMask = "255.0.0.0";
  s.dnsManual = true;
  s.primaryDns = "1.1.1.1";
  s.port80 = true;
  op.SendSetting(s);

  const auto& r = capture.request;
  EXPECT_EQ(0x20u | 0x2u | 0x40u | 0x1u | 0x10u, r.flags) << "no gateway bit";
  EXPECT_TRUE(all_zero(&r.gateway, sizeof r.gateway)) << "no gateway record";
  EXPECT_EQ(2, r.dns_count);
  EXPECT_STREQ("1.1.1.1", r.dns[0]);
  EXPECT_STREQ("0.0.0.0", r.dns[1]);

  s.primaryDns.clear();
  op.SendSetting(s);
  EXPECT_STREQ("0.0.0.0", capture.request.dns[0]);
  EXPECT_STREQ("0.0.0.0", capture.request.dns[1]);
}

// Reading stops at the first pair that is not hex. In 00-1a-zz-3c-4d-5e the first two bytes are
// kept, and the readable pairs after zz are not picked up again.
TEST(SendSetting, MacBytesThatCannotBeReadStayZero) {
  struct MacCase {
    std::string text;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<MacCase> cases = {
      {"AA-bb-0C-dd-EE-ff", {0xaa, 0xbb, 0x0c, 0xdd, 0xee, 0xff}},
      {"00-1a-zz-3c-4d-5e", {0x00, 0x1a, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DeviceStruct s = typed();
    s.macAddress = c.text;
    s.useDhcp = s.dnsAuto = s.port80 = true;
    const unsi_network_setting r = sent_request(s);
    EXPECT_EQ(c.bytes, std::vector<std::uint8_t>(r.mac, r.mac + 6));
  }
}

// SendSetting does no range check; the number simply keeps its low 16 bits. So 70000 becomes 70000
// - 65536 = 4464 and -1 becomes 65535. Values beyond int wrap too and do not stop at a limit:
// 123456789012 leaves 6676. A blank after the sign ends the number, so "- 5" gives 0.
TEST(SendSetting, CustomPortReadsAsAtoiIntoSixteenBits) {
  struct PortCase {
    std::string text;
    std::uint16_t port;
  };
  const std::vector<PortCase> cases = {
      {"8080", 8080},
      {" \t\n+8080x", 8080},
      {"65535", 65535},
      {"65536", 0},
      {"70000", 4464},
      {"-1", 65535},
      {"-65537", 65535},
      {"-0", 0},
      {"123456789012", 6676},
      {"-123456789012", 58860},
      {"- 5", 0},
      {"x80", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DeviceStruct s = typed();
    s.useDhcp = s.dnsAuto = s.portCustom = true;
    s.httpPort = c.text;
    EXPECT_EQ(c.port, sent_request(s).http_port);
  }
}

TEST(SendSetting, OverlongCredentialsStayTerminatedInTheirFields) {
  Capture capture;
  CDeviceOperation op;
  op.SetSetNetworkFunction(capture.get());
  DeviceStruct s = typed();
  s.adminName = std::string(300, 'n');
  s.adminPassword = std::string(300, 'p');
  s.useDhcp = s.dnsAuto = s.port80 = true;
  op.SendSetting(s);
  // The comparison reads each field up to its terminator, so it would fail if the cut at 127
  // characters left no NUL behind.
  EXPECT_EQ(std::string(127, 'n'), capture.request.user);
  EXPECT_EQ(std::string(127, 'p'), capture.request.password);
}

}  // namespace
