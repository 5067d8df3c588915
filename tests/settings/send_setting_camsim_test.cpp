// A typed setting validated, then sent with SendSetting through the real framework
// to lorvane-camsim in a namespace lab: the exact bytes the camera received, and the
// message the status turns into.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/device_operation.h"
#include "settings/setting_messages.h"
#include "tests/support/netns_lab.h"
#include "tests/support/raw_client.h"

namespace {

using lorvane::test::NetnsLab;
using lorvane::test::wire_hex;

// Base64 of "installer:secret99".
constexpr const char* kIdPass = "aW5zdGFsbGVyOnNlY3JldDk5";

// Takes the MAC as a parameter because each case addresses a different simulated camera. The
// credentials match kIdPass and must equal those given to the simulator for a request to be
// accepted.
DeviceStruct typed(const std::string& mac) {
  DeviceStruct s;
  s.macAddress = mac;
  s.adminName = "installer";
  s.adminPassword = "secret99";
  return s;
}

class SendSettingLab : public NetnsLab {};

TEST_F(SendSettingLab, TypedSettingsReachTheCameraAsTheseBytes) {
  auto camsim = lab().start_camsim(
      1, {"--count", "3", "--mac-prefix", "02-10-06", "--models", "LV-100", "--first-ip",
          "10.77.1.20", "--admin-user", "installer", "--admin-password", "secret99"});
  struct Case {
    const char* name;
    DeviceStruct setting;
    std::string expected;
  };
  std::vector<Case> cases;
  {
    DeviceStruct s = typed("02-10-06-00-00-01");
    s.useFixedIp = true;
    s.ipAddress = "10.77.1.50";
    s.subnetMask = "255.255.255.0";
    s.defaultGateway = "10.77.1.254";
    s.dnsManual = true;
    s.primaryDns = "8.8.8.8";
    s.portCustom = true;
    s.httpPort = "8080a";
    cases.push_back({"fixed, gateway, one DNS server, port 8080a", s,
                     std::string("SETMAC:02-10-06-00-00-01|IDPASS:") + kIdPass +
                         "|DHCP:OFF|IPADR:10.77.1.50|MASK:255.255.255.0|GATEWAY:10.77.1.254|"
                         "WEBPORT:8080|DNSAUTO:OFF|DNS1:8.8.8.8|DNS2:0.0.0.0|"});
  }
  {
    DeviceStruct s = typed("02-10-06-00-00-02");
    s.useFixedIp = true;
    s.ipAddress = "10.77.1.51";
    s.subnetMask = "255.255.255.0";
    s.dnsAuto = true;
    s.port80 = true;
    cases.push_back({"fixed without gateway", s,
                     std::string("SETMAC:02-10-06-00-00-02|IDPASS:") + kIdPass +
                         "|DHCP:OFF|IPADR:10.77.1.51|MASK:255.255.255.0|WEBPORT:80|DNSAUTO:ON|"});
  }
  {
    DeviceStruct s = typed("02-10-06-00-00-03");
    s.useDhcp = true;
    s.ipAddress = "10.77.1.99";  // typed, not sent
    s.dnsAuto = true;
    s.port80 = true;
    cases.push_back({"DHCP", s,
                     std::string("SETMAC:02-10-06-00-00-03|IDPASS:") + kIdPass +
                         "|DHCP:ON|WEBPORT:80|DNSAUTO:ON|"});
  }
  CDeviceOperation operation;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // As the form does it: check the typed setting, then send it.
    ASSERT_EQ(5000, operation.CheckTypedSetting(c.setting, false));
    const int status = operation.SendSetting(c.setting);
    EXPECT_EQ(0, status);
    const auto message = StatusMessage(status);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(6001, message->message);

    const auto requests = camsim->log_of("network");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(wire_hex(c.expected), requests.back()["hex"]);
    EXPECT_EQ("ACK", requests.back()["answer"]);
  }
}

// The setting itself is well formed; just the password differs from the simulator's other123. The
// camera answers NAK, which SendSetting returns as 447 and StatusMessage turns into message 5038
// with caption 7001.
TEST_F(SendSettingLab, WrongPasswordIsReportedAsFailed) {
  auto camsim =
      lab().start_camsim(1, {"--count", "1", "--mac-prefix", "02-10-07", "--models", "LV-100",
                             "--admin-user", "installer", "--admin-password", "other123"});
  DeviceStruct s = typed("02-10-07-00-00-01");
  s.useDhcp = true;
  s.dnsAuto = true;
  s.port80 = true;
  CDeviceOperation operation;
  const int status = operation.SendSetting(s);
  EXPECT_EQ(447, status);
  const auto message = StatusMessage(status);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(5038, message->message);
  EXPECT_EQ(7001, message->caption);
  // Exactly one logged request shows that a refused setting is not sent a second time.
  ASSERT_EQ(1u, camsim->log_of("network").size());
  EXPECT_EQ("NAK", camsim->log_of("network")[0]["answer"]);
}

}  // namespace
