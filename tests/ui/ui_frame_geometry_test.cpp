// Hit test, caption-button placement and button states of the skinned frame, without a screen.
#include <gtest/gtest.h>

#include "win/constants.h"
#include "ui/frame_geometry.h"

namespace {

using namespace lorvane::ui;
using namespace win;

// A 400 x 300 window at (100, 100): the caption band is (101, 101, 499, 127), the inner
// rectangle (103, 103, 497, 397); close at x 479-494, maximise/restore 461-476, minimise
// 443-458, all at y 105-120.
constexpr RECT kWindow{100, 100, 500, 400};

// One row of the table: the frame's options, a point in the same coordinates as kWindow, and the
// hit code expected there.
struct HitCase {
  const char* what;
  bool resizable;
  bool show_min_max;
  DWORD style;
  POINT pt;
  int hit;
};

TEST(FrameHitTest, Table) {
  constexpr DWORD kBoth = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // Points outside the inner rectangle depend on the window's kind: HTNOWHERE when it is fixed, a
  // sizing direction when resizable, HTBORDER when maximised. Right and bottom are exclusive, so x
  // 497 is already the right edge and y 127, the bottom of the caption band, is already client.
  // With only one box in the style the other button still hits, because it is shown disabled; with
  // neither box both areas fall back to caption.
  const HitCase cases[] = {
      // Fixed-size window.
      {"close", false, true, kBoth, {480, 110}, HTCLOSE},
      {"close last pixel", false, true, kBoth, {494, 120}, HTCLOSE},
      {"gap between maximise and close", false, true, kBoth, {478, 110}, HTCAPTION},
      {"maximise", false, true, kBoth, {461, 105}, HTMAXBUTTON},
      {"right of maximise is excluded", false, true, kBoth, {477, 110}, HTCAPTION},
      {"below the buttons", false, true, kBoth, {480, 121}, HTCAPTION},
      {"minimise", false, true, kBoth, {450, 112}, HTMINBUTTON},
      {"system-menu spot is caption when fixed", false, true, kBoth, {105, 110}, HTCAPTION},
      {"client", false, true, kBoth, {300, 300}, HTCLIENT},
      {"first client row", false, true, kBoth, {300, 127}, HTCLIENT},
      {"border ring is nowhere", false, true, kBoth, {100, 100}, HTNOWHERE},
      {"inner ring is nowhere", false, true, kBoth, {102, 300}, HTNOWHERE},
      {"bottom ring is nowhere", false, true, kBoth, {300, 398}, HTNOWHERE},
      // Resizable window.
      {"system-menu spot", true, true, kBoth, {105, 110}, HTSYSMENU},
      {"last system-menu pixel", true, true, kBoth, {116, 110}, HTSYSMENU},
      {"after the system-menu spot", true, true, kBoth, {117, 110}, HTCAPTION},
      {"top-left corner", true, true, kBoth, {100, 100}, HTTOPLEFT},
      {"top-left inner ring", true, true, kBoth, {102, 102}, HTTOPLEFT},
      {"top-right corner", true, true, kBoth, {499, 100}, HTTOPRIGHT},
      {"bottom-left corner", true, true, kBoth, {100, 399}, HTBOTTOMLEFT},
      {"bottom-right corner", true, true, kBoth, {499, 399}, HTBOTTOMRIGHT},
      {"top edge", true, true, kBoth, {300, 101}, HTTOP},
      {"left edge", true, true, kBoth, {101, 300}, HTLEFT},
      {"right edge", true, true, kBoth, {497, 300}, HTRIGHT},
      {"bottom edge", true, true, kBoth, {300, 397}, HTBOTTOM},
      {"client when resizable", true, true, kBoth, {300, 300}, HTCLIENT},
      {"close when resizable", true, true, kBoth, {480, 110}, HTCLOSE},
      // Maximised: the border cannot resize.
      {"maximised corner", true, true, kBoth | WS_MAXIMIZE, {100, 100}, HTBORDER},
      {"maximised edge", true, true, kBoth | WS_MAXIMIZE, {300, 398}, HTBORDER},
      {"restore while maximised", true, true, kBoth | WS_MAXIMIZE, {465, 110}, HTMAXBUTTON},
      // Box combinations.
      {"maximise box only: minimise shown disabled",
       false,
       true,
       WS_MAXIMIZEBOX,
       {450, 110},
       HTMINBUTTON},
      {"minimise box only: maximise shown disabled",
       false,
       true,
       WS_MINIMIZEBOX,
       {465, 110},
       HTMAXBUTTON},
      {"no boxes: minimise area is caption", false, true, 0, {450, 110}, HTCAPTION},
      {"no boxes: maximise area is caption", false, true, 0, {465, 110}, HTCAPTION},
      {"no boxes: close remains", false, true, 0, {480, 110}, HTCLOSE},
      {"min/max switched off", false, false, kBoth, {450, 110}, HTCAPTION},
      {"min/max switched off, maximise area", false, false, kBoth, {465, 110}, HTCAPTION},
      {"min/max switched off, close", false, false, kBoth, {480, 110}, HTCLOSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrameOptions o;
    o.resizable = c.resizable;
    o.show_min_max = c.show_min_max;
    o.style = c.style;
    FrameButtons b;
    // Must run before the hit test, which takes the visibility of the buttons from `b` and not
    // from the style alone. While maximised, the restore button stands in the maximise button's
    // place and also answers HTMAXBUTTON.
    UpdateCaptionButtonStates(&b, o);
    EXPECT_EQ(c.hit, FrameHitTest(kWindow, c.pt, b, o));
  }
}

TEST(FrameHitTest, DisabledCloseStillHitsButHiddenButtonsDoNot) {
  FrameOptions o;
  o.close_enabled = false;
  o.style = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  FrameButtons b;
  UpdateCaptionButtonStates(&b, o);
  EXPECT_EQ(kButtonDisabled, b.close.state);
  EXPECT_EQ(HTCLOSE, FrameHitTest(kWindow, {480, 110}, b, o));
  // Set by hand, with no further update call: close_enabled is still false, so an update would put
  // the state back to disabled. Hidden, unlike disabled, lets the point fall through to the
  // caption.
  b.close.state = kButtonHidden;
  EXPECT_EQ(HTCAPTION, FrameHitTest(kWindow, {480, 110}, b, o));
}

TEST(CaptionButtons, StatesFollowTheStyle) {
  struct Case {
    const char* what;
    DWORD style;
    bool show_min_max;
    bool close_enabled;
    int close, max, restore, min;
  };
  constexpr int N = kButtonNormal, D = kButtonDisabled, H = kButtonHidden;
  // Maximise and restore share one place, so with a maximise box exactly one of them is hidden,
  // chosen by WS_MAXIMIZE. With only a minimise box both are disabled, and with no boxes all three
  // are hidden. Close depends on close_enabled alone.
  const Case cases[] = {
      {"both boxes", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true, true, N, N, H, N},
      {"both boxes maximised", WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_MAXIMIZE, true, true, N, H, N,
       N},
      {"maximise box only", WS_MAXIMIZEBOX, true, true, N, N, H, D},
      {"minimise box only", WS_MINIMIZEBOX, true, true, N, D, D, N},
      {"no boxes", 0, true, false, D, H, H, H},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrameOptions o;
    o.style = c.style;
    o.show_min_max = c.show_min_max;
    o.close_enabled = c.close_enabled;
    FrameButtons b;
    UpdateCaptionButtonStates(&b, o);
    EXPECT_EQ(c.close, b.close.state);
    EXPECT_EQ(c.max, b.max.state);
    EXPECT_EQ(c.restore, b.restore.state);
    EXPECT_EQ(c.min, b.min.state);
  }
}

TEST(CaptionButtons, MinMaxSwitchedOffLeavesTheirStatesAlone) {
  FrameOptions o;
  o.show_min_max = false;
  o.style = 0;
  FrameButtons b;
  // Style 0 would turn this into kButtonHidden if show_min_max were on, so the value surviving the
  // update proves that the states are left untouched.
  b.min.state = kButtonNormal;
  UpdateCaptionButtonStates(&b, o);
  EXPECT_EQ(kButtonNormal, b.min.state);
  // Because the states may be stale while show_min_max is off, the mapping checks the option
  // itself and returns kNone for the minimise code. Close is unaffected.
  EXPECT_EQ(CaptionButtonId::kNone, ButtonFromHitCode(o, HTMINBUTTON));
  EXPECT_EQ(CaptionButtonId::kClose, ButtonFromHitCode(o, HTCLOSE));
}

TEST(CaptionButtons, ButtonFromHitCode) {
  FrameOptions o;
  o.style = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  EXPECT_EQ(CaptionButtonId::kMax, ButtonFromHitCode(o, HTMAXBUTTON));
  EXPECT_EQ(CaptionButtonId::kMin, ButtonFromHitCode(o, HTMINBUTTON));
  EXPECT_EQ(CaptionButtonId::kNone, ButtonFromHitCode(o, HTCAPTION));
  // The same hit code now means restore: HTMAXBUTTON serves both buttons, and WS_MAXIMIZE in the
  // style decides which one is meant.
  o.style |= WS_MAXIMIZE;
  EXPECT_EQ(CaptionButtonId::kRestore, ButtonFromHitCode(o, HTMAXBUTTON));
  // A plain assignment, so WS_MAXIMIZE and the minimise box are both dropped. The hit test still
  // reports HTMINBUTTON over a disabled minimise button, but it maps to no button here.
  o.style = WS_MAXIMIZEBOX;
  EXPECT_EQ(CaptionButtonId::kNone, ButtonFromHitCode(o, HTMINBUTTON));
}

TEST(CaptionButtons, PlacedAtRowFiveOfTheBand) {
  const RECT band = FrameCaptionRect(400, 300);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((RECT{1, 1, 399, 27}), band);
  const FrameButtons b;
  // The default buttons are placed from the band's right edge, 399: close at 399 - 20, then each
  // one 18 further left, which is 16 pixels of button and a gap of 2. The row is the band's top
  // plus 4. Adding the window's origin of 100 gives the 479, 461 and 443 used by the hit tests.
  EXPECT_EQ((POINT{379, 5}), CaptionButtonPosition(b.close, band));
  EXPECT_EQ((POINT{361, 5}), CaptionButtonPosition(b.max, band));
  EXPECT_EQ((POINT{343, 5}), CaptionButtonPosition(b.min, band));
  // A positive offset counts from the band's left edge instead: 1 + 4 = 5.
  const CaptionButtonGeometry left{16, 16, 4, kButtonNormal};
  EXPECT_EQ((POINT{5, 5}), CaptionButtonPosition(left, band));
}

TEST(FrameGeometry, NonClientAndWorkArea) {
  // The frame takes 3 pixels at the left, right and bottom and 29 at the top. The client therefore
  // starts at y 129, while the hit test answers HTCLIENT from y 127 on.
  EXPECT_EQ((RECT{103, 129, 497, 397}), FrameClientFromWindow(kWindow));
  EXPECT_EQ((RECT{9, 5, 391, 261}), FramePanelRect(400, 270));
  // Task bar at the bottom: the work area as it is; elsewhere one pixel shorter.
  EXPECT_EQ((RECT{0, 0, 1920, 1040}), FitToWorkArea({0, 0, 1920, 1080}, {0, 0, 1920, 1040}));
  // The work area starts at 40, not at the monitor's top, so its bottom moves from 1080 to 1079.
  EXPECT_EQ((RECT{0, 40, 1920, 1079}), FitToWorkArea({0, 0, 1920, 1080}, {0, 40, 1920, 1080}));
}

TEST(FrameGeometry, PaintedPartsOfA400x300Window) {
  // The picture's rectangle is 2 pixels wider than the window. The line below it occupies row 26
  // alone, the last row of the caption band.
  EXPECT_EQ((RECT{0, 0, 402, 27}), FrameCaptionPictureRect(400));
  EXPECT_EQ((RECT{1, 26, 398, 27}), FrameCaptionLineRect(400));
  // The border: four rings under the caption; the plain panel edge just inside them.
  EXPECT_EQ((RECT{1, 27, 399, 299}), FrameRingRect(400, 300, 0));
  // Each ring index moves all four sides in by one pixel: index 3 turns (1, 27, 399, 299) into (4,
  // 30, 396, 296). Index kFrameBorderRings is thus the first ring inside the border.
  EXPECT_EQ((RECT{4, 30, 396, 296}), FrameRingRect(400, 300, kFrameBorderRings - 1));
  EXPECT_EQ((RECT{5, 31, 395, 295}), FrameRingRect(400, 300, kFrameBorderRings));
  // A dialog's black rings run from the caption down; its panel edge is on the seventh.
  EXPECT_EQ((RECT{5, 27, 395, 295}), FrameInnerRingRect(400, 300, 0));
  // The same one-pixel step from a different start: six steps take (5, 27, 395, 295) to (11, 33,
  // 389, 289).
  EXPECT_EQ((RECT{11, 33, 389, 289}), FrameInnerRingRect(400, 300, 6));
}

}  // namespace
