// Pure logic of the window layer and the resources: no screen needed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ui/dialog_units.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/text_layout.h"
#include "res/dialogs/dialog_templates.h"
#include "res/skin/skin.h"
#include "win/constants.h"

namespace {

using namespace win;

// Every character 7 pixels wide, so positions are easy to state.
int Fixed(std::string_view s) {
  // The width is counted in bytes, so the texts measured here are plain ASCII: "Set" gives 3 * 7 =
  // 21.
  return static_cast<int>(s.size()) * 7;
}

// The underline position counts characters of the stripped text, not of the source. In "Copy (&C)"
// six characters come before the C, so the index is 6. A doubled ampersand becomes one literal
// ampersand and marks nothing, and a lone one at the end is dropped.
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
    // No case expects -2, so a call that leaves the output unwritten when there is no mark fails
    // instead of passing by luck.
    int u = -2;
    EXPECT_EQ(c.plain, StripPrefix(c.text, &u));
    EXPECT_EQ(c.underline, u);
  }
}

// Free space is split with integer division: centring gives (100 - 21) / 2 = 39 and right
// alignment 100 - 21 = 79. Vertically, (30 - 10) / 2 = 10 for the centre and 30 - 10 = 20 for the
// bottom.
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
    // Fatal on purpose, because the next lines index the first entry.
    ASSERT_EQ(1u, l.lines.size());
    EXPECT_EQ(c.x, l.lines[0].x);
    EXPECT_EQ(c.y, l.lines[0].y);
  }
}

TEST(TextLayout, EllipsisCutsTheEndAndNoPrefixKeepsAmpersands) {
  const TextLayout l =
      LayoutText("Device address(IPv4)", 70, 20, DT_SINGLELINE | DT_END_ELLIPSIS, Fixed, 10);
  ASSERT_EQ(1u, l.lines.size());
  // The full text is 20 characters, or 140 pixels. Seven characters, the space among them, plus
  // three dots make 10 * 7 = 70, which fills the rectangle exactly; a text as wide as the limit
  // still counts as fitting.
  EXPECT_EQ("Device ...", l.lines[0].text);
  EXPECT_LE(l.lines[0].width, 70);
  // With DT_NOPREFIX the ampersand is ordinary text, so it stays in the line and no character is
  // underlined.
  const TextLayout n = LayoutText("A&B", 100, 20, DT_SINGLELINE | DT_NOPREFIX, Fixed, 10);
  EXPECT_EQ("A&B", n.lines[0].text);
  EXPECT_EQ(-1, n.lines[0].underline);
}

TEST(TextLayout, NewlinesAndWordBreakMakeLines) {
  // No flags are set, so the break comes from the newline alone; it does not depend on
  // DT_WORDBREAK. The height is the sum of the lines, 2 * 12 = 24.
  const TextLayout two =
      LayoutText("After getting response of ping, \nthe IP will be skipped", 400, 40, 0, Fixed, 12);
  ASSERT_EQ(2u, two.lines.size());
  EXPECT_EQ(12, two.lines[1].y);
  EXPECT_EQ(24, two.height);
  // "one two" takes 49 of the 60 pixels, while the whole text would take 91. The space at the
  // break belongs to neither line.
  const TextLayout wrapped = LayoutText("one two three", 60, 40, DT_WORDBREAK, Fixed, 10);
  ASSERT_EQ(2u, wrapped.lines.size());
  EXPECT_EQ("one two", wrapped.lines[0].text);
  EXPECT_EQ("three", wrapped.lines[1].text);
}

// Insets are not a plain sum of the style bits. WS_BORDER alone gives 1, but together with the
// modal frame the result is 3, not 4. With a caption the top is the 3-pixel frame plus 23 more, 26
// in all.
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
  // The right edge stays at 600, so the held left edge is 600 - 480 = 120 and not the 150 the
  // pointer asked for.
  EXPECT_EQ((RECT{120, 100, 600, 500}), r);
  const RECT grown =
      TrackMoveSize(start, POINT{600, 500}, POINT{650, 530}, WMSZ_BOTTOMRIGHT, min, SIZE{});
  EXPECT_EQ((RECT{100, 100, 650, 530}), grown);
  // Edge code 0 means a move: both corners shift by the pointer's (-20, -20), and the size stays
  // 500 × 400.
  const RECT moved = TrackMoveSize(start, POINT{300, 110}, POINT{280, 90}, 0, min, SIZE{});
  EXPECT_EQ((RECT{80, 80, 580, 480}), moved);
  EXPECT_EQ(WMSZ_BOTTOMRIGHT, WmszFromHitCode(HTBOTTOMRIGHT));
  EXPECT_EQ(WMSZ_LEFT, WmszFromHitCode(HTLEFT));
  // The caption maps to 0, the same value that makes TrackMoveSize move the window instead of
  // sizing it.
  EXPECT_EQ(0, WmszFromHitCode(HTCAPTION));
}

TEST(DialogUnits, ConvertWithTheFontsBaseUnits) {
  // Base units 6 × 13: the message box template (174 × 107) is 261 × 174 pixels.
  const DialogBaseUnits b = BaseUnitsFromMetrics(6 * 52, 13);
  EXPECT_EQ(6, b.cx);
  EXPECT_EQ(13, b.cy);
  // Horizontal units are quarters of the base width and vertical ones eighths of the base height.
  // 107 * 13 / 8 is 173.875, so the result must be rounded; cutting it off would give 173.
  EXPECT_EQ((RECT{0, 0, 261, 174}), DialogUnitsToPixels(RECT{0, 0, 174, 107}, b));
  EXPECT_EQ((RECT{15, 13, 21, 26}), DialogUnitsToPixels(RECT{10, 8, 14, 16}, b));
}

TEST(Resources, TemplatesHoldTheFixedSizesAndControls) {
  struct Case {
    int id;
    short cx;
    short cy;
    bool child;
  };
  const Case cases[] = {{102, 666, 412, false},
                        {104, 460, 380, true},
                        {106, 192, 380, true},
                        {194, 396, 407, true},
                        {205, 174, 107, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto* t = lorvane::res::find_dialog(c.id);
    ASSERT_NE(nullptr, t);
    // These sizes are in dialog units, not pixels; template 205 is the 174 × 107 box converted in
    // the test above.
    EXPECT_EQ(c.cx, t->cx);
    EXPECT_EQ(c.cy, t->cy);
    EXPECT_EQ(c.child, (t->style & WS_CHILD) != 0);
  }
  // Template 106 was already found in the loop above, where a missing one ends the test.
  const auto* form = lorvane::res::find_dialog(106);
  // A set compares the ids without regard to their order in the template; a repeated id would not
  // show up as a difference.
  std::set<int> ids;
  for (const auto& item : form->items)
    ids.insert(item.id);
  const std::set<int> want = {1002, 1036, 1007, 1029, 1001, 1005, 1003, 1030, 1039, 1016,
                              1008, 1037, 1012, 1032, 1013, 1033, 1017, 1034, 1015, 1038,
                              1031, 1018, 1040, 1042, 1041, 1043, 200,  1025, 1024};
  EXPECT_EQ(want, ids);
  const auto* box = lorvane::res::find_dialog(205);
  ASSERT_EQ(2u, box->items.size());
  // The mask keeps only the button type, so other style bits on the control do not affect the
  // comparison.
  EXPECT_EQ(BS_OWNERDRAW, box->items[1].style & BS_TYPEMASK);
}

TEST(Resources, MenusHoldTheirPopupsIdsAndTexts) {
  const auto* single = lorvane::res::find_menu(199);
  ASSERT_NE(nullptr, single);
  ASSERT_EQ(1u, single->items.size());
  EXPECT_STREQ("MENU_LISTSINGLESEL", single->items[0].text);
  ASSERT_EQ(2u, single->items[0].children.size());
  EXPECT_EQ(32772, single->items[0].children[0].id);
  EXPECT_STREQ("Open Home Page (&O)", single->items[0].children[0].text);
  EXPECT_STREQ("Copy (&C) \tCtrl+C", single->items[0].children[1].text);
  EXPECT_STREQ("MENU_LISTMULTISEL", lorvane::res::find_menu(300)->items[0].text);
}

TEST(Resources, SkinBitmapsHaveTheFixedSizesAndDepths) {
  struct Case {
    int first;
    int last;
    int w;
    int h;
    int bits;
  };
  const Case cases[] = {{131, 131, 16, 16, 24},  {132, 133, 16, 16, 24}, {135, 148, 16, 16, 24},
                        {149, 149, 277, 27, 24}, {150, 159, 20, 20, 24}, {164, 167, 11, 18, 24},
                        {169, 170, 11, 18, 24},  {172, 180, 2, 18, 24},  {181, 181, 82, 72, 24},
                        {182, 182, 90, 72, 24},  {195, 198, 80, 26, 24}, {207, 207, 16, 16, 24},
                        {128, 128, 32, 32, 32}};
  // Both ends of a range are included; a single image is written with the same id twice.
  for (const Case& c : cases) {
    for (int id = c.first; id <= c.last; ++id) {
      SCOPED_TRACE(id);
      const auto img = lorvane::res::skin_image(id);
      ASSERT_TRUE(img.has_value());
      EXPECT_EQ(c.w, img->width);
      EXPECT_EQ(c.h, img->height);
      EXPECT_EQ(c.bits, img->bits);
    }
  }
  // Ids 134 and 168 are gaps between the ranges above, and a gap must give an empty result, not a
  // neighbouring image.
  EXPECT_FALSE(lorvane::res::skin_image(134).has_value());
  EXPECT_FALSE(lorvane::res::skin_image(168).has_value());
}

TEST(Resources, FaceCornersAndArrowBackgroundsUseTheKeyColour) {
  // Pixels are compared as whole 32-bit values, so the top byte has to match as well.
  constexpr std::uint32_t kKey = 0xFFFF00FF;
  for (int id = 195; id <= 198; ++id) {
    SCOPED_TRACE(id);
    const auto img = lorvane::res::skin_image(id);
    EXPECT_EQ(kKey, img->At(0, 0));
    // The faces are 80 × 26, so (79, 25) is the last pixel, opposite (0, 0), and (40, 13) lies in
    // the middle of the face.
    EXPECT_EQ(kKey, img->At(79, 25));
    EXPECT_NE(kKey, img->At(40, 13));
  }
  for (int id : {164, 165, 166, 167, 169, 170}) {
    SCOPED_TRACE(id);
    const auto img = lorvane::res::skin_image(id);
    EXPECT_EQ(kKey, img->At(0, 0));
    // In an 11 × 18 image this is the centre; it would equal the key colour if only the background
    // were there.
    EXPECT_NE(kKey, img->At(5, 9)) << "the arrow itself is drawn";
  }
}

}  // namespace
