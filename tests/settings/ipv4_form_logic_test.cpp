// The form's deciding code without a screen: the DPI arithmetic, and the record that "Set"
// builds from what the form reads.
#include <gtest/gtest.h>

#include "settings/windows/ipv4_form_state.h"
#include "settings/windows/scale_rect_for_dpi.h"

namespace {

using lorvane::settings::BuildSettingFromForm;
using lorvane::settings::FormReading;
using lorvane::settings::ScaleRadioRectForDpi;
using lorvane::settings::ScaleValuesForDpi;

// Each value is multiplied by 96 and divided by the DPI of its axis, so 100 at 120 DPI becomes 80.
// A horizontal DPI of 96 returns the rectangle unchanged even when the vertical one is 120, where
// 100 would otherwise become 80.
TEST(ScaleValuesForDpi, ConvertsEachCoordinateWithItsOwnDpiRoundingHalfAwayFromZero) {
  struct Case {
    int l, t, r, b, dpi_x, dpi_y;
    win::RECT expected;
  };
  const Case cases[] = {
      {100, 100, -100, -100, 120, 120, {80, 80, -80, -80}},
      {100, 100, -100, -100, 96, 120, {100, 100, -100, -100}},  // 96 across: nothing changes
      {100, 100, 100, 100, 120, 144, {80, 67, 80, 67}},         // 66.67 rounds to 67
      {1, -1, 2, -2, 144, 144, {1, -1, 1, -1}},                 // 0.67 -> 1, 1.33 -> 1
      {0, 5, 0, 7, 192, 192, {0, 3, 0, 4}},                     // 2.5 -> 3, 3.5 -> 4
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ScaleValuesForDpi(c.l, c.t, c.r, c.b, c.dpi_x, c.dpi_y))
        << c.l << "," << c.t << " at " << c.dpi_x << "x" << c.dpi_y;
  }
}

TEST(ScaleRadioRectForDpi, TwentyHighAndAsWideAsBoxAndCaption) {
  // Only the corner is scaled: 100 and 50 become 80 and 40. The caption width of 150, the extra 28
  // and the height of 20 are added unscaled. The parentheses keep the macro from splitting the
  // braces at their commas.
  EXPECT_EQ((win::RECT{80, 40, 80 + 150 + 28, 60}),
            ScaleRadioRectForDpi(100, 50, 150, false, 120, 120));
  // With the flag set and no caption width, the rectangle is 21 wide, from 80 to 101.
  EXPECT_EQ((win::RECT{80, 40, 101, 60}), ScaleRadioRectForDpi(100, 50, 0, true, 120, 120));
}

// Its address is the one that FixedReading() holds once the blanks are removed, which is what
// makes sameAddress true.
DeviceStruct Camera() {
  DeviceStruct d;
  d.macAddress = "02-10-06-00-00-01";
  d.ipAddress = "10.77.1.20";
  return d;
}

// Puts blanks in front of, behind and inside the texts, and a tab before the gateway, so that
// trimming just the ends would not be enough.
FormReading FixedReading() {
  FormReading in;
  in.fixedIpChecked = true;
  in.dnsManualChecked = true;
  in.portCustomChecked = true;
  in.pingTicked = true;
  in.ipAddress = " 10.77. 1.20 ";
  in.subnetMask = "255.255.255.0 ";
  in.defaultGateway = "\t10.77.1.254";
  in.primaryDns = "8.8. 8.8";
  in.secondaryDns = " ";
  in.httpPort = " 8080";
  in.adminName = "installer";
  in.adminPassword = " pass word ";
  return in;
}

TEST(BuildSettingFromForm, RemovesBlanksFromAddressesAndPortButNotFromCredentials) {
  DeviceStruct record;
  const auto built = BuildSettingFromForm(FixedReading(), Camera(), &record);
  // This result covers the form's own checks for a camera, a name and a password. Lengths, address
  // rules and the ping are left to CheckSetting.
  EXPECT_EQ(5000, built.result);
  EXPECT_TRUE(built.keep);
  EXPECT_TRUE(built.sameAddress) << "the address read without blanks is the camera's";
  EXPECT_EQ("02-10-06-00-00-01", record.macAddress);
  EXPECT_TRUE(record.useFixedIp);
  EXPECT_FALSE(record.useDhcp);
  EXPECT_EQ("10.77.1.20", record.ipAddress);
  EXPECT_EQ("255.255.255.0", record.subnetMask);
  EXPECT_EQ("10.77.1.254", record.defaultGateway);
  EXPECT_EQ("8.8.8.8", record.primaryDns);
  // A field holding just a blank ends up empty, so it counts as not filled in.
  EXPECT_EQ("", record.secondaryDns);
  EXPECT_EQ("8080", record.httpPort);
  EXPECT_TRUE(record.skipIfPingAnswers);
  // Blanks in a password are kept as typed, since removing them would silently change the
  // credential.
  EXPECT_EQ(" pass word ", record.adminPassword);
}

TEST(BuildSettingFromForm, DhcpReadsNoAddressTexts) {
  // Only the choices are changed. The address texts and the ping tick stay in the reading, so the
  // empty fields below prove that they were passed over and not merely missing.
  FormReading in = FixedReading();
  in.fixedIpChecked = false;
  in.dhcpChecked = true;
  in.dnsManualChecked = false;
  in.dnsAutoChecked = true;
  in.portCustomChecked = false;
  in.port80Checked = true;
  DeviceStruct record;
  const auto built = BuildSettingFromForm(in, Camera(), &record);
  EXPECT_EQ(5000, built.result);
  // The reading still holds the camera's address, but with DHCP it is not compared.
  EXPECT_FALSE(built.sameAddress);
  EXPECT_TRUE(record.useDhcp);
  EXPECT_TRUE(record.dnsAuto);
  EXPECT_TRUE(record.port80);
  EXPECT_EQ("", record.ipAddress);
  EXPECT_EQ("", record.primaryDns);
  EXPECT_EQ("", record.httpPort);
  EXPECT_FALSE(record.skipIfPingAnswers);
}

// A missing camera is reported first, even when the credentials are missing too. It is also the
// one failure here with keep false; a missing name or password still gives keep true.
TEST(BuildSettingFromForm, TheFormsOwnChecksInOrder) {
  struct Case {
    const char* mac;
    const char* name;
    const char* password;
    int result;
    bool keep;
  };
  const Case cases[] = {
      {"", "", "", 5007, false},
      {"", "installer", "secret99", 5007, false},
      {"02-10-06-00-00-01", "", "", 5001, true},
      {"02-10-06-00-00-01", "installer", "", 5002, true},
      {"02-10-06-00-00-01", "x", "y", 5000, true},  // lengths are CheckSetting's
  };
  for (const Case& c : cases) {
    DeviceStruct camera = Camera();
    camera.macAddress = c.mac;
    FormReading in = FixedReading();
    in.adminName = c.name;
    in.adminPassword = c.password;
    DeviceStruct record;
    const auto built = BuildSettingFromForm(in, camera, &record);
    EXPECT_EQ(c.result, built.result) << c.mac << " '" << c.name << "'";
    EXPECT_EQ(c.keep, built.keep);
  }
}

TEST(AddressEditText, EmptyForTheZeroAddress) {
  EXPECT_EQ("", lorvane::settings::AddressEditText("0.0.0.0"));
  EXPECT_EQ("", lorvane::settings::AddressEditText(""));
  EXPECT_EQ("10.0.0.1", lorvane::settings::AddressEditText("10.0.0.1"));
}

}  // namespace
