// Pure logic of the window layer: no screen needed.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/dialog_units.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/text_layout.h"
#include "win/constants.h"

namespace {

using namespace win;

// Every character 7 pixels wide, so positions are easy to state.
int Fixed(std::string_view s) {
  return static_cast<int>(s.size()) * 7;
}

TEST(TextLayout, PrefixMarksTheUnderlinedCharacter) {
  struct Case {
    const char* text;
    const char* plain;
    int underline;
  };
  const Case cases[] = {
      {"Copy (&C) \tCtrl+C", "Copy (C) \tCtrl+C", 6},
      {"&Open", "Open", 0},
      {"A && B", "A & B", -1},
      {"trailing&", "trailing", -1},
      {"no mark", "no mark", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int u = -2;
    EXPECT_EQ(c.plain, StripPrefix(c.text, &u));
    EXPECT_EQ(c.underline, u);
  }
}

TEST(TextLayout, AlignmentAndVerticalCentreOnOneLine) {
  struct Case {
    UINT flags;
    int x;
    int y;
  };
  // "Set" is 21 wide in a 100 × 30 rectangle, line height 10.
  const Case cases[] = {
      {DT_SINGLELINE, 0, 0},
      {DT_SINGLELINE | DT_CENTER, 39, 0},
      {DT_SINGLELINE | DT_RIGHT, 79, 0},
      {DT_SINGLELINE | DT_VCENTER | DT_CENTER, 39, 10},
      {DT_SINGLELINE | DT_BOTTOM, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const TextLayout l = LayoutText("Set", 100, 30, c.flags, Fixed, 10);
    ASSERT_EQ(1u, l.lines.size());
    EXPECT_EQ(c.x, l.lines[0].x);
    EXPECT_EQ(c.y, l.lines[0].y);
  }
}

TEST(TextLayout, EllipsisCutsTheEndAndNoPrefixKeepsAmpersands) {
  const TextLayout l =
      LayoutText("Device address(IPv4)", 70, 20, DT_SINGLELINE | DT_END_ELLIPSIS, Fixed, 10);
  ASSERT_EQ(1u, l.lines.size());
  EXPECT_EQ("Device ...", l.lines[0].text);
  EXPECT_LE(l.lines[0].width, 70);
  const TextLayout n = LayoutText("A&B", 100, 20, DT_SINGLELINE | DT_NOPREFIX, Fixed, 10);
  EXPECT_EQ("A&B", n.lines[0].text);
  EXPECT_EQ(-1, n.lines[0].underline);
}

TEST(TextLayout, NewlinesAndWordBreakMakeLines) {
  const TextLayout two =
      LayoutText("After getting response of ping, \nthe IP will be skipped", 400, 40, 0, Fixed, 12);
  ASSERT_EQ(2u, two.lines.size());
  EXPECT_EQ(12, two.lines[1].y);
  EXPECT_EQ(24, two.height);
  const TextLayout wrapped = LayoutText("one two three", 60, 40, DT_WORDBREAK, Fixed, 10);
  ASSERT_EQ(2u, wrapped.lines.size());
  EXPECT_EQ("one two", wrapped.lines[0].text);
  EXPECT_EQ("three", wrapped.lines[1].text);
}

TEST(FrameLogic, StandardInsetsFollowTheStyle) {
  struct Case {
    DWORD style;
    DWORD ex;
    FrameInsets want;
  };
  const Case cases[] = {
      {WS_CHILD, 0, {0, 0, 0, 0}},
      {WS_CHILD | WS_BORDER, 0, {1, 1, 1, 1}},
      {WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
      {WS_POPUP | WS_THICKFRAME, 0, {4, 4, 4, 4}},
      {WS_POPUP | WS_CAPTION, 0, {3, 26, 3, 3}},  // a caption brings the fixed frame
      {WS_POPUP | WS_BORDER, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const FrameInsets f = StandardFrameInsets(c.style, c.ex);
    EXPECT_EQ(c.want.left, f.left);
    EXPECT_EQ(c.want.top, f.top);
    EXPECT_EQ(c.want.right, f.right);
    EXPECT_EQ(c.want.bottom, f.bottom);
  }
}

TEST(FrameLogic, ManualResizeKeepsTheMinimumAndTheOppositeEdge) {
  const RECT start{100, 100, 600, 500};
  const SIZE min{480, 300};
  // Dragging the left edge 50 to the right would make the window 450 wide: held at 480.
  const RECT r = TrackMoveSize(start, POINT{100, 300}, POINT{150, 300}, WMSZ_LEFT, min, SIZE{});
  EXPECT_EQ((RECT{120, 100, 600, 500}), r);
  const RECT grown =
      TrackMoveSize(start, POINT{600, 500}, POINT{650, 530}, WMSZ_BOTTOMRIGHT, min, SIZE{});
  EXPECT_EQ((RECT{100, 100, 650, 530}), grown);
  const RECT moved = TrackMoveSize(start, POINT{300, 110}, POINT{280, 90}, 0, min, SIZE{});
  EXPECT_EQ((RECT{80, 80, 580, 480}), moved);
  EXPECT_EQ(WMSZ_BOTTOMRIGHT, WmszFromHitCode(HTBOTTOMRIGHT));
  EXPECT_EQ(WMSZ_LEFT, WmszFromHitCode(HTLEFT));
  EXPECT_EQ(0, WmszFromHitCode(HTCAPTION));
}

TEST(DialogUnits, ConvertWithTheFontsBaseUnits) {
  // Base units 6 × 13: the message box template (174 × 107) is 261 × 174 pixels.
  const DialogBaseUnits b = BaseUnitsFromMetrics(6 * 52, 13);
  EXPECT_EQ(6, b.cx);
  EXPECT_EQ(13, b.cy);
  EXPECT_EQ((RECT{0, 0, 261, 174}), DialogUnitsToPixels(RECT{0, 0, 174, 107}, b));
  EXPECT_EQ((RECT{15, 13, 21, 26}), DialogUnitsToPixels(RECT{10, 8, 14, 16}, b));
}

}  // namespace
