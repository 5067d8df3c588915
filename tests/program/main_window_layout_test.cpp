#include "program/main_window_layout.h"

#include <gtest/gtest.h>

namespace {

using lorvane::program::LayoutMainWindow;
using lorvane::program::PlaceInWorkArea;
using lorvane::program::StatusPaneWidth;

// The frame's client area is the window less 3 pixels on every side and the 26-pixel caption.
struct Size {
  int window_w, window_h;
  int client_w() const { return window_w - 6; }
  int client_h() const { return window_h - 6 - 26; }
};

TEST(MainWindowLayout, ChildrenAtTheFrameMarginsForSeveralSizes) {
  for (const Size s : {Size{1000, 670}, Size{480, 670}, Size{1920, 1079}, Size{733, 901}}) {
    SCOPED_TRACE(testing::Message() << s.window_w << "x" << s.window_h);
    const auto l = LayoutMainWindow(s.client_w(), s.client_h(), s.window_w);
    // The 309 is the 300-pixel settings column plus the 9-pixel right margin. The panel ends
    // exactly where the settings begin, so the two share an edge with no gap.
    EXPECT_EQ((win::RECT{9, 6, s.client_w() - 309, s.client_h() - 28}), l.panel);
    EXPECT_EQ((win::RECT{s.client_w() - 309, 6, s.client_w() - 9, s.client_h() - 28}), l.settings);
    // 6 pixels below the panel, 20 high, 25 narrower than the window.
    EXPECT_EQ(l.panel.bottom + 6, l.status_bar.top);
    EXPECT_EQ((win::RECT{2, s.client_h() - 22, s.window_w - 23, s.client_h() - 2}), l.status_bar);
  }
}

TEST(MainWindowLayout, InitialWindowGivesThePanelWhatTheSettingsLeave) {
  // A 1000 x 670 window has a client area of 994 x 638. The panel then runs from 9 to 994 - 309 =
  // 685, which is 676 wide, and the status bar from 2 to 977, which is 975 wide.
  const auto l = LayoutMainWindow(994, 638, 1000);
  EXPECT_EQ(676, l.panel.Width());
  EXPECT_EQ(300, l.settings.Width());
  EXPECT_EQ(604, l.panel.Height());
  EXPECT_EQ(975, l.status_bar.Width());
}

// One size change of the window: client width, maximised, bar client width -> expected pane.
struct Step {
  int client_w;
  bool maximized;
  int bar_w;
  int expected;
};

// The pane is taken by reference and keeps its state between steps; each narrowing is measured
// from the client width of the step before.
void RunSteps(StatusPaneWidth& pane, std::initializer_list<Step> steps) {
  int i = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(s.expected, pane.OnSize(s.client_w, s.maximized, s.bar_w)) << "step " << i;
    ++i;
  }
}

TEST(StatusPaneWidth, NarrowingTakesPixelsDownToTheMinimumWideningKeepsTheWidth) {
  StatusPaneWidth pane;
  // The step from 844 to 800 would take 44 from 130 and leave 86, so the minimum of 127 applies.
  RunSteps(pane, {
                     {994, false, 975, 280},  // first layout: the created width
                     {944, false, 925, 230},  // 50 narrower
                     {844, false, 825, 130},
                     {800, false, 781, 127},  // never below 127
                     {474, false, 455, 127},
                     {994, false, 975, 127},  // wider: keeps its width
                     {900, false, 881, 127},
                 });
}

TEST(StatusPaneWidth, NeverWiderThanTheBar) {
  StatusPaneWidth pane(600);
  // The starting 600 is cut to the bar's 500. A wider bar later does not bring the lost pixels
  // back.
  RunSteps(pane, {{994, false, 500, 500}, {1200, false, 700, 500}});
}

TEST(StatusPaneWidth, MaximisedIs587AndRestoringGivesTheEarlierWidthBack) {
  StatusPaneWidth pane;
  // Coming back from 1914 to 900 must not count as narrowing by 1014 pixels, which would push the
  // pane to 127. The 186 from before is restored, and the next 50 pixels lead to 136.
  RunSteps(pane, {
                     {994, false, 975, 280},
                     {900, false, 881, 186},
                     {1914, true, 1895, 587},
                     {1914, true, 1895, 587},  // a second size while maximised
                     {900, false, 881, 186},   // restored: the width from before
                     {850, false, 831, 136},   // and narrowing continues from there
                 });
  EXPECT_FALSE(pane.maximized());
}

TEST(StatusPaneWidth, ZeroOrLessBecomesTheMinimum) {
  StatusPaneWidth pane;
  // The minimum beats the bar limit: a bar of width 0 still gives 127.
  EXPECT_EQ(127, pane.OnSize(994, false, 0));
  StatusPaneWidth negative(-5);
  EXPECT_EQ(127, negative.OnSize(994, false, 975));
}

TEST(PlaceInWorkArea, KeepsThePlaceWhenItFitsOtherwiseMovesUpAndLeftOrTakesTheWorkArea) {
  struct Case {
    const char* screen;
    win::RECT work;
    win::RECT expected;
    int min_height = 670;
  };
  const win::RECT wanted{170, 170, 1170, 840};
  const Case cases[] = {
      {"1920 x 1080", {0, 0, 1920, 1080}, {170, 170, 1170, 840}},
      {"exactly enough", {0, 0, 1170, 840}, {170, 170, 1170, 840}},
      {"1366 x 768 laptop", {0, 0, 1366, 768}, {170, 98, 1170, 768}},
      {"with a panel on top", {0, 32, 1366, 768}, {170, 98, 1170, 768}},
      {"2400 x 1600 at 2x", {0, 0, 1200, 800}, {170, 130, 1170, 800}},
      {"narrow and low", {0, 0, 1024, 600}, {24, 0, 1024, 670}},
      {"smaller than the minimum", {0, 0, 400, 500}, {0, 0, 480, 670}},
      {"a second screen", {1920, 0, 3286, 768}, {1920, 98, 2920, 768}},
      // Off the origin and smaller than the window: the clamps take the work area's
      // width and height, not its right and bottom edges (a lower minimum height
      // lets the height clamp show).
      {"narrow, right of a screen", {200, 0, 1000, 1080}, {200, 170, 1000, 840}},
      {"low, below a panel", {0, 100, 1920, 700}, {170, 100, 1170, 700}, 400},
  };
  for (const Case& c : cases) {
    const win::RECT placed = PlaceInWorkArea(wanted, c.work, 480, c.min_height);
    EXPECT_EQ(c.expected, placed) << c.screen;
  }
}

}  // namespace
