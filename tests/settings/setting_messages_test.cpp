/*
 * Two tables pin down fixed numbers: one maps a status to an optional message, caption and icon,
 * the other a validation result to a control number, with 0 where no control belongs to the
 * result.
 */
#include "settings/setting_messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StatusMessage, OnlySuccessRefusalAndTimeoutShowAMessage) {
  struct Case {
    int status;
    bool shown;
    int message, caption, icon;
  };
  const std::vector<Case> cases = {
      {0, true, 6001, 7002, MESSAGE_ICON_INFORMATION},
      {447, true, 5038, 7001, MESSAGE_ICON_ERROR},
      {409, true, 5039, 7001, MESSAGE_ICON_ERROR},
      {400, false, 0, 0, 0},
      {446, false, 0, 0, 0},
      {407, false, 0, 0, 0},
      {5000, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const auto m = StatusMessage(c.status);
    // The assertion ends the test on a mismatch, so the comparisons below cannot dereference an
    // empty result.
    ASSERT_EQ(c.shown, m.has_value());
    if (!m)
      continue;
    EXPECT_EQ(c.message, m->message);
    EXPECT_EQ(c.caption, m->caption);
    EXPECT_EQ(c.icon, m->icon);
  }
}

TEST(FocusControlForResult, TheFieldOfEachFailure) {
  struct Case {
    int result, control;
  };
  const std::vector<Case> cases = {
      {5001, 1042}, {5002, 1043}, {5003, 1042}, {5004, 1043}, {5005, 1042},
      {5006, 1043}, {5007, 0},    {5008, 1029}, {5010, 1029}, {5012, 1005},
      {5013, 1030}, {5014, 1032}, {5015, 1033}, {5017, 1031}, {5000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(c.control, FocusControlForResult(c.result));
  }
  // The result number itself becomes the message number: 5013 goes in and comes out, with the
  // caption 7001 of the error rows above.
  const SettingMessage m = ValidationMessage(5013);
  EXPECT_EQ(5013, m.message);
  EXPECT_EQ(7001, m.caption);
  EXPECT_EQ(MESSAGE_ICON_ERROR, m.icon);
}

}  // namespace
