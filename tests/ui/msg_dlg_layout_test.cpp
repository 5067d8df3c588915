// Sizing of the message box from its text extent.
#include <gtest/gtest.h>

#include "ui/msg_dlg_layout.h"

namespace {

using namespace lorvane::ui;
using win::RECT;

// Checks the rectangles computed from a text control's position, a text extent and an icon kind,
// without opening a window. The 44 by 13 text serves as the base case, whose 128 by 145 window the
// button test reuses.
constexpr RECT kTextControl{60, 20, 290, 60};

TEST(MsgDlgLayout, ShortTextGivesABoxAsWideAsTheText) {
  const MsgDlgLayout l = LayoutMsgDlg(kTextControl, {44, 13}, kMsgIconError);
  EXPECT_EQ((RECT{50, 10, 94, 10 + 2 * 13 + 34}), l.text);
  EXPECT_EQ(94 + 34, l.window.cx);
  EXPECT_EQ(70 + 75, l.window.cy);
}

TEST(MsgDlgLayout, LongTextWrapsIntoThreeHundredPixelsWithOneMoreLine) {
  struct Case {
    int cx;
    int lines;
  };
  // Expected lines are cx / 300 + 1 in integer division: 599 gives 1 + 1 = 2, 600 gives 2 + 1 = 3.
  const Case cases[] = {{300, 2}, {301, 2}, {599, 2}, {600, 3}, {901, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cx);
    const MsgDlgLayout l = LayoutMsgDlg(kTextControl, {c.cx, 15}, kMsgIconInformation);
    EXPECT_EQ(std::min(c.cx, 300), l.text.right - l.text.left);
    EXPECT_EQ(c.lines * 15 + 34, l.text.bottom - l.text.top);
  }
}

TEST(MsgDlgLayout, IconKindsGetTheCentredButton) {
  for (int kind : {kMsgIconError, kMsgIconInformation}) {
    SCOPED_TRACE(kind);
    const MsgDlgLayout l = LayoutMsgDlg(kTextControl, {44, 13}, kind);
    EXPECT_TRUE(l.has_button);
    EXPECT_TRUE(l.centred);
    // Centred in the 128 wide window: 64 - 40 = 24 to 64 + 40 = 104, with its top at 145 - 75 =
    // 70, the bottom of the text.
    EXPECT_EQ((RECT{128 / 2 - 40, 145 - 75, 128 / 2 + 40, 145 - 75 + 26}), l.button);
  }
  const MsgDlgLayout other = LayoutMsgDlg(kTextControl, {44, 13}, 7);
  EXPECT_FALSE(other.has_button);
  EXPECT_FALSE(other.centred);
  EXPECT_EQ(128, other.window.cx);  // still sized
}

}  // namespace
