// The form's deciding code without a screen: the DPI arithmetic, the setting "Set" reads
// from the controls, and the control it focuses after a failed check.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/device_operation.h"
#include "settings/windows/ipv4_form_ids.h"
#include "settings/windows/ipv4_form_reading.h"
#include "settings/windows/ipv4_form_state.h"
#include "settings/windows/scale_rect_for_dpi.h"

namespace {

namespace form = lorvane::settings::form;
using lorvane::settings::FocusControlForResult;
using lorvane::settings::FormControls;
using lorvane::settings::ReadTypedSetting;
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

// The form's controls as a test sets them; records which texts "Set" read.
class FakeForm : public FormControls {
 public:
  std::set<int> checked;
  std::map<int, std::string> texts;
  mutable std::vector<int> read;

  bool IsChecked(int id) const override { return checked.count(id) != 0; }
  void ReadText(int id, std::string& text) const override {
    read.push_back(id);
    const auto found = texts.find(id);
    text = found == texts.end() ? std::string() : found->second;
  }
};

constexpr const char* kCameraMac = "02-10-06-00-00-01";
constexpr const char* kCameraAddress = "10.77.1.20";

FakeForm FixedForm() {
  FakeForm f;
  f.checked = {form::kFixedIpRadio, form::kDnsManualRadio, form::kPortCustomRadio,
               form::kPingCheck};
  f.texts = {{form::kIpAddressEdit, " 10.77. 1.20 "}, {form::kSubnetMaskEdit, "255.255.255.0 "},
             {form::kGatewayEdit, "\t10.77.1.254"},   {form::kPrimaryDnsEdit, "8.8. 8.8"},
             {form::kSecondaryDnsEdit, " "},          {form::kPortEdit, " 8080"},
             {form::kAdminNameEdit, "installer"},     {form::kAdminPasswordEdit, " pass word "}};
  return f;
}

TEST(ReadTypedSetting, RemovesBlanksFromAddressesAndPortButNotFromCredentials) {
  const DeviceStruct typed = ReadTypedSetting(FixedForm(), kCameraMac);
  EXPECT_EQ(kCameraMac, typed.macAddress);
  EXPECT_TRUE(typed.useFixedIp);
  EXPECT_FALSE(typed.useDhcp);
  EXPECT_EQ("10.77.1.20", typed.ipAddress);
  EXPECT_TRUE(KeepsCurrentAddress(typed, kCameraAddress))
      << "the address read without blanks is the camera's";
  EXPECT_EQ("255.255.255.0", typed.subnetMask);
  EXPECT_EQ("10.77.1.254", typed.defaultGateway);
  EXPECT_EQ("8.8.8.8", typed.primaryDns);
  EXPECT_EQ("", typed.secondaryDns);
  EXPECT_EQ("8080", typed.httpPort);
  EXPECT_TRUE(typed.skipIfPingAnswers);
  EXPECT_EQ("installer", typed.adminName);
  EXPECT_EQ(" pass word ", typed.adminPassword);
}

TEST(ReadTypedSetting, DhcpReadsNoAddressTexts) {
  FakeForm f = FixedForm();
  f.checked = {form::kDhcpRadio, form::kDnsAutoRadio, form::kPort80Radio, form::kPingCheck};
  const DeviceStruct typed = ReadTypedSetting(f, kCameraMac);
  EXPECT_TRUE(typed.useDhcp);
  EXPECT_TRUE(typed.dnsAuto);
  EXPECT_TRUE(typed.port80);
  EXPECT_FALSE(KeepsCurrentAddress(typed, kCameraAddress));
  EXPECT_EQ("", typed.ipAddress);
  EXPECT_EQ("", typed.primaryDns);
  EXPECT_EQ("", typed.httpPort);
  EXPECT_FALSE(typed.skipIfPingAnswers);
  EXPECT_EQ((std::vector<int>{form::kAdminNameEdit, form::kAdminPasswordEdit}), f.read);
}

TEST(ReadTypedSetting, WithoutACameraNothingElseIsRead) {
  const FakeForm f = FixedForm();
  const DeviceStruct typed = ReadTypedSetting(f, "");
  EXPECT_TRUE(f.read.empty());
  EXPECT_FALSE(typed.useFixedIp);
  EXPECT_EQ("", typed.adminName);
  EXPECT_EQ(5007, CheckSelectionAndCredentials(typed)) << "even with name and password typed";
}

TEST(ReadTypedSetting, TheFormsOwnChecksInOrder) {
  struct Case {
    const char* name;
    const char* password;
    int result;
  };
  const Case cases[] = {
      {"", "", 5001}, {"installer", "", 5002}, {"x", "y", 5000},  // lengths are CheckSetting's
  };
  for (const Case& c : cases) {
    FakeForm f = FixedForm();
    f.texts[form::kAdminNameEdit] = c.name;
    f.texts[form::kAdminPasswordEdit] = c.password;
    const DeviceStruct typed = ReadTypedSetting(f, kCameraMac);
    EXPECT_EQ(c.result, CheckSelectionAndCredentials(typed)) << "'" << c.name << "'";
  }
}

// A wrong text in one control: "Set" shows its message, then focuses that control.
TEST(FocusControlForResult, TheControlWhoseTextFailed) {
  struct Case {
    int control;
    const char* text;
  };
  const Case cases[] = {
      {form::kAdminNameEdit, ""},
      {form::kAdminPasswordEdit, ""},
      {form::kAdminNameEdit, "abcd"},
      {form::kAdminPasswordEdit, "abcd"},
      {form::kAdminNameEdit, "in-staller"},
      {form::kAdminPasswordEdit, "secret 99"},
      {form::kIpAddressEdit, "10.77.1"},
      {form::kIpAddressEdit, "10.77.1.99"},  // answers
      {form::kSubnetMaskEdit, "255.0.255.0"},
      {form::kGatewayEdit, "10.77.2.254"},
      {form::kPrimaryDnsEdit, "8.8.8.0"},
      {form::kSecondaryDnsEdit, "8.8.4"},
      {form::kPortEdit, "1023"},
  };
  CDeviceOperation operation;
  operation.SetPingProbe([](const std::string& address) { return address != "10.77.1.99"; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.control) + " '" + c.text + "'");
    FakeForm f = FixedForm();
    f.texts[form::kIpAddressEdit] = "10.77.1.50";
    f.texts[form::kAdminPasswordEdit] = "secret99";
    f.texts[c.control] = c.text;
    const int result = operation.CheckTypedSetting(ReadTypedSetting(f, kCameraMac), false);
    ASSERT_NE(5000, result);
    EXPECT_EQ(c.control, FocusControlForResult(result));
  }
  EXPECT_EQ(0, FocusControlForResult(
                   operation.CheckTypedSetting(ReadTypedSetting(FixedForm(), ""), false)))
      << "no camera: no field to correct";
  EXPECT_EQ(0, FocusControlForResult(5000));
}

TEST(AddressEditText, EmptyForTheZeroAddress) {
  EXPECT_EQ("", lorvane::settings::AddressEditText("0.0.0.0"));
  EXPECT_EQ("", lorvane::settings::AddressEditText(""));
  EXPECT_EQ("10.0.0.1", lorvane::settings::AddressEditText("10.0.0.1"));
}

}  // namespace
