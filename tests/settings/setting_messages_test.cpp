// What the settings form (and lorvane-cli) tells the user: for each failed check the text
// under "Error", for the framework's answer to a sent setting its own text, or nothing.
#include "settings/setting_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/text_utils.h"
#include "discovery/unsi_entry.h"
#include "settings/device_operation.h"

namespace {

DeviceStruct setting_that_passes() {
  DeviceStruct s;
  s.macAddress = "02-10-06-00-00-01";
  s.useFixedIp = true;
  s.ipAddress = "10.77.1.50";
  s.subnetMask = "255.255.255.0";
  s.defaultGateway = "10.77.1.254";
  s.skipIfPingAnswers = true;
  s.dnsManual = true;
  s.primaryDns = "8.8.8.8";
  s.secondaryDns = "8.8.4.4";
  s.portCustom = true;
  s.httpPort = "8080";
  s.adminName = "installer";
  s.adminPassword = "secret99";
  return s;
}

TEST(ValidationMessage, WhatTheUserReadsForEachFailedCheck) {
  struct Case {
    const char* what;
    std::function<void(DeviceStruct&)> change;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"no camera", [](DeviceStruct& s) { s.macAddress.clear(); },
       "Please select one camera record at least."},
      {"no name", [](DeviceStruct& s) { s.adminName.clear(); },
       "Please input valid Administrator name."},
      {"no password", [](DeviceStruct& s) { s.adminPassword.clear(); },
       "Please input valid Administrator password."},
      {"short name", [](DeviceStruct& s) { s.adminName = "abcd"; },
       "Administrator name must be set 5 to 28 characters."},
      {"long password", [](DeviceStruct& s) { s.adminPassword = std::string(29, 'a'); },
       "Administrator password must be set 5 to 28 characters."},
      {"name with a blank", [](DeviceStruct& s) { s.adminName = "in staller"; },
       "Administrator name is invalid. Please input following characters:0~9 or a~z or A~Z."},
      {"password with a sign", [](DeviceStruct& s) { s.adminPassword = "secret-99"; },
       "Administrator password is invalid. Please input following characters:0~9 or a~z or "
       "A~Z."},
      {"address of three parts", [](DeviceStruct& s) { s.ipAddress = "10.77.1"; },
       "Please input valid IP address."},
      {"address that answers a ping", [](DeviceStruct& s) { s.ipAddress = "10.77.1.99"; },
       "IP address has existed, try other IP address please."},
      {"mask with a gap", [](DeviceStruct& s) { s.subnetMask = "255.0.255.0"; },
       "Subnet mask is invalid."},
      {"gateway in another network", [](DeviceStruct& s) { s.defaultGateway = "10.77.2.254"; },
       "Default gateway is invalid."},
      {"primary DNS a network address", [](DeviceStruct& s) { s.primaryDns = "8.8.8.0"; },
       "Primary DNS server address is invalid."},
      {"secondary DNS of three parts", [](DeviceStruct& s) { s.secondaryDns = "8.8.4"; },
       "Secondary DNS server address is invalid."},
      {"port below 1024", [](DeviceStruct& s) { s.httpPort = "1023"; }, "Port No. is invalid."},
  };
  CDeviceOperation operation;
  operation.SetPingProbe([](const std::string& address) { return address != "10.77.1.99"; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeviceStruct s = setting_that_passes();
    c.change(s);
    const int result = operation.CheckTypedSetting(s, false);
    ASSERT_NE(5000, result);
    const SettingMessage message = ValidationMessage(result);
    EXPECT_EQ(c.text, LoadTextById(message.message));
    EXPECT_EQ("Error", LoadTextById(message.caption));
    EXPECT_EQ(MESSAGE_ICON_ERROR, message.icon);
  }
}

TEST(StatusMessage, WhatTheUserReadsAfterSending) {
  struct Case {
    int status;
    bool shown;
    std::string text, caption;
    int icon;
  };
  const std::vector<Case> cases = {
      {UNSI_OK, true, "Setting is OK.", "Information", MESSAGE_ICON_INFORMATION},
      {UNSI_REFUSED, true, "Setting is failed.", "Error", MESSAGE_ICON_ERROR},
      {UNSI_TIMEOUT, true, "Timeout", "Error", MESSAGE_ICON_ERROR},
      // Local problems: nothing was answered, nothing is shown.
      {UNSI_BAD_REQUEST, false, "", "", 0},
      {UNSI_BIND_FAILED, false, "", "", 0},
      {UNSI_NO_USABLE_ANSWER, false, "", "", 0},
      {5000, false, "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const auto m = StatusMessage(c.status);
    ASSERT_EQ(c.shown, m.has_value());
    if (!m)
      continue;
    EXPECT_EQ(c.text, LoadTextById(m->message));
    EXPECT_EQ(c.caption, LoadTextById(m->caption));
    EXPECT_EQ(c.icon, m->icon);
  }
}

}  // namespace
