// The skinned scroll bar without a screen: thumb geometry, parts, drag zone, and the press,
// drag and auto-repeat states driven by a clock of the test's own.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/skin_ui/basic_scroll_bar.h"
#include "ui/skin_ui/scroll_geometry.h"

namespace {

using namespace skin_ui;
using win::POINT;
using win::RECT;
using win::SCROLLINFO;

// A bar of the given length at the window's origin, 17 pixels across.
ScrollProp Bar(int orientation, int length, int min, int max, int page, int pos) {
  ScrollProp s;
  s.min = min;
  s.max = max;
  s.page = page;
  s.pos = pos;
  s.barSize = orientation == kVertical ? win::SIZE{17, length} : win::SIZE{length, 17};
  // Comes last, because the thumb is derived from the size, range, page and position filled in
  // above.
  ComputeThumb(&s, orientation);
  return s;
}

TEST(ScrollGeometry, ThumbFromPosition) {
  struct Case {
    const char* what;
    int length, max, page, pos;
    int thumb_length, thumb_offset;
  };
  // Two arrows of 18 leave a track of 200 - 36 = 164, and 0..99 holds 100 values. A page of 10
  // gives a thumb of 164 * 10 / 100 = 16, and position 45 puts it at 73. Position 90 would give
  // 147 by the same rule, but the thumb has to touch the end at 164 - 16 = 148. A page of 5 gives
  // only 8, raised to 16, so the offset is spread over the 148 free pixels and 95 steps: 148 * 45
  // / 95 = 70.
  const Case cases[] = {
      {"proportional thumb at the start", 200, 99, 10, 0, 16, 0},
      {"proportional thumb in the middle", 200, 99, 10, 45, 16, 164 * 45 / 100},
      {"last position puts the thumb at the end", 200, 99, 10, 90, 16, 148},
      {"minimum thumb of 16", 200, 99, 5, 45, 16, 148 * 45 / 95},
      {"minimum thumb at the last position", 200, 99, 5, 95, 16, 148},
      {"long thumb", 200, 99, 50, 25, 82, 164 * 25 / 100},
      {"page covers the range: thumb fills the track", 200, 99, 100, 0, 164, 0},
      {"track of exactly 16", 52, 99, 5, 40, 16, 0},
      {"track of 15: no thumb", 51, 99, 5, 40, 0, 0},
      {"35 pixels: no thumb", 35, 99, 5, 40, 0, 0},
  };
  // Both orientations share the table: swapping the axes must change neither a length nor an
  // offset.
  for (int orientation : {kVertical, kHorizontal}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const ScrollProp s = Bar(orientation, c.length, 0, c.max, c.page, c.pos);
      EXPECT_EQ(c.thumb_length, s.thumbLength);
      EXPECT_EQ(c.thumb_offset, s.thumbOffset);
    }
  }
}

TEST(ScrollGeometry, PositionFromThumbOffset) {
  struct Case {
    const char* what;
    int length, page, offset;
    bool computed;
    int pos;
  };
  // The reverse of the thumb calculation: 100 * 82 / 164 = 50 for a proportional thumb, and 95 *
  // 74 / 148 = 47 for one held at the minimum. Where the thumb fills the whole track, or there is
  // no track, an offset says nothing about the position; the function then returns false and
  // leaves pos at -1.
  const Case cases[] = {
      {"proportional: start", 200, 10, 0, true, 0},
      {"proportional: end", 200, 10, 148, true, 90},
      {"proportional: middle", 200, 10, 82, true, 50},
      {"minimum thumb: end", 200, 5, 148, true, 95},
      {"minimum thumb: middle", 200, 5, 74, true, 47},
      {"minimum thumb on a 16-pixel track", 52, 5, 0, false, -1},
      {"36-pixel bar", 36, 5, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollProp s = Bar(kVertical, c.length, 0, 99, c.page, 0);
    s.thumbOffset = c.offset;
    int pos = -1;
    EXPECT_EQ(c.computed, PosFromThumb(s, kVertical, &pos));
    EXPECT_EQ(c.pos, pos);
  }
}

// The arguments are the metric and its dpi. In these cases a metric under 17 gives 17 whatever the
// dpi, and one of 17 or more is scaled back to 96 dpi: 34 * 96 / 192 = 17 and 20 * 96 / 120 = 16.
// The result can therefore fall below 17, as 21 * 96 / 144 = 14 does.
TEST(ScrollGeometry, BarThicknessAt96Dpi) {
  EXPECT_EQ(17, SkinBarThickness(16, 96));
  EXPECT_EQ(17, SkinBarThickness(10, 192));
  EXPECT_EQ(17, SkinBarThickness(17, 96));
  EXPECT_EQ(20, SkinBarThickness(20, 96));
  EXPECT_EQ(17, SkinBarThickness(34, 192));
  EXPECT_EQ(18, SkinBarThickness(27, 144));  // 18.0
  EXPECT_EQ(14, SkinBarThickness(21, 144));  // 14.0: the metric, not a minimum, decides
  EXPECT_EQ(16, SkinBarThickness(20, 120));
}

// Under 36 pixels two arrows of 18 no longer fit, so each takes half the length, rounded down: 35
// / 2 = 17.
TEST(ScrollGeometry, ArrowsOfShortBarsAreHalfTheirLength) {
  EXPECT_EQ(18, ArrowLength(200));
  EXPECT_EQ(18, ArrowLength(36));
  EXPECT_EQ(17, ArrowLength(35));
  EXPECT_EQ(10, ArrowLength(20));
  // Two arrows of 17 use up all 34 pixels, which leaves neither track nor thumb.
  const ScrollProp s = Bar(kVertical, 34, 0, 99, 5, 40);
  const BarParts p = LayoutBarParts(s, kVertical);
  EXPECT_EQ((RECT{0, 0, 17, 17}), p.firstArrow);
  EXPECT_EQ((RECT{0, 17, 17, 34}), p.secondArrow);
  EXPECT_EQ(0, p.thumb.Height());
  // A rectangle excludes its bottom edge, so row 16 still belongs to the first arrow and row 17 to
  // the second.
  EXPECT_EQ(kPartFirstArrow, PartAt(s, kVertical, POINT{5, 16}));
  EXPECT_EQ(kPartSecondArrow, PartAt(s, kVertical, POINT{5, 17}));
}

TEST(ScrollGeometry, PartsAndDragZone) {
  // Vertical bar of 200 at (300, 10); thumb 16 long at offset 73 (position 45 of 0..99).
  ScrollProp s = Bar(kVertical, 200, 0, 99, 10, 45);
  s.barOrigin = POINT{300, 10};
  ASSERT_EQ(73, s.thumbOffset);
  struct Case {
    int x, y, part;
  };
  // Down the bar from y = 10, the first arrow ends at 27, the track before at 100, the thumb at
  // 116, the track after at 191 and the second arrow at 209. Parts 8 and 9 are points off the bar,
  // inside and outside the drag zone. The zone adds 144 pixels sideways and 36 beyond the ends, so
  // x runs from 300 - 144 = 156 to 460 and y from 10 - 36 = -26 to 245. Points on both sides of
  // each limit catch an error of one pixel.
  const Case cases[] = {
      {300, 10, 1},  {316, 27, 1},  {305, 28, 2},  {305, 100, 2}, {305, 101, 3},
      {305, 116, 3}, {305, 117, 4}, {305, 191, 4}, {305, 192, 5}, {305, 209, 5},
      {317, 100, 8}, {460, 100, 8}, {461, 100, 9}, {156, 100, 8}, {155, 100, 9},
      {305, -26, 8}, {305, -27, 9}, {305, 245, 8}, {305, 246, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(c.part, PartAt(s, kVertical, POINT{c.x, c.y}));
  }
  // Horizontal: the zone grows 144 above and below, 36 left and right.
  ScrollProp h = Bar(kHorizontal, 200, 0, 99, 10, 45);
  h.barOrigin = POINT{10, 300};
  // The same margins with the axes swapped: x from 10 - 36 to 210 + 36, y from 300 - 144 to 317 +
  // 144.
  EXPECT_EQ((RECT{-26, 156, 246, 461}), DragZone(h, kHorizontal));
  EXPECT_EQ(kPartThumb, PartAt(h, kHorizontal, POINT{101, 305}));
  EXPECT_EQ(kPartTrackAfter, PartAt(h, kHorizontal, POINT{117, 305}));
}

TEST(ScrollGeometry, ScrollInfoIsKeptInsideTheRange) {
  struct Case {
    const char* what;
    int min, max;
    unsigned page;
    int pos;
    int want_pos, want_page;
    bool disabled;
  };
  // The highest position is max - page + 1, so 95 comes back to 99 - 10 + 1 = 90. Page 0 turns
  // into the 100 values of the range, which leaves position 0 only. A page larger than the range
  // is kept as given, 20 here. The bar is disabled as soon as the page covers the range.
  const Case cases[] = {
      {"plain", 0, 99, 10, 30, 30, 10, false},
      {"page 0 means the whole range", 0, 99, 0, 30, 0, 100, true},
      {"below the minimum", 5, 99, 10, 2, 5, 10, false},
      {"beyond the last page", 0, 99, 10, 95, 90, 10, false},
      {"page larger than the range", 0, 9, 20, 3, 0, 20, true},
      {"page equal to the range", 0, 9, 10, 0, 0, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollProp s = Bar(kVertical, 200, 0, 0, 1, 0);
    SCROLLINFO si;
    si.nMin = c.min;
    si.nMax = c.max;
    si.nPage = c.page;
    si.nPos = c.pos;
    ApplyScrollInfo(&s, kVertical, si);
    EXPECT_EQ(c.want_pos, s.pos);
    EXPECT_EQ(c.want_page, s.page);
    EXPECT_EQ(c.disabled, (s.flags & kBarDisabled) != 0);
  }
}

TEST(ScrollGeometry, StepsStopAtTheEnds) {
  // An arrow moves by one line, the track by a page less one, which keeps one row of the old page
  // in view: 5 + 9 = 14. Steps beyond an end stop there, so 5 - 9 gives 0 and 88 + 9 gives 90.
  ScrollProp s = Bar(kVertical, 200, 0, 99, 10, 5);
  s.line = 1;
  EXPECT_EQ(4, SteppedPos(s, kPartFirstArrow));
  EXPECT_EQ(6, SteppedPos(s, kPartSecondArrow));
  EXPECT_EQ(0, SteppedPos(s, kPartTrackBefore));
  EXPECT_EQ(14, SteppedPos(s, kPartTrackAfter));
  s.pos = 88;
  EXPECT_EQ(90, SteppedPos(s, kPartTrackAfter));
  s.pos = 90;
  EXPECT_EQ(90, SteppedPos(s, kPartSecondArrow));
}

// ---- The bar's states with a recorder for its window and a clock of the test ----

struct NoDrawer {};

// Plays the window, the list and the timer around BasicScrollBar. The base class calls the
// overrides, which log requests with the clock time and the bar's own position and move the list
// state as a real list would; the base reads that state back through RefreshFromWindow. Tests feed
// it Press, TrackMouse and EndTracking and let time pass with Advance, so no real waiting is
// involved.
class FakeBar : public BasicScrollBar<kVertical, NoDrawer> {
 public:
  // The list's own scroll state: 0..99, 10 rows a page.
  FakeBar() {
    list.nMin = 0;
    list.nMax = 99;
    list.nPage = 10;
    list.nPos = 45;
    SetBarRect(RECT{300, 0, 317, 200});
    RefreshFromWindow();
    SetVisible(true);
  }
  // Advances the clock by ms, firing the timer when it is due.
  void Advance(int ms) {
    for (int i = 0; i < ms; ++i) {
      ++now;
      if (due >= 0 && now >= due) {
        // Cleared before the call, because OnTimer may start the timer again and a reset
        // afterwards would lose that.
        due = -1;
        OnTimer();
      }
    }
  }
  std::vector<int> TimesOf(int code) const {
    std::vector<int> t;
    for (const auto& r : requests) {
      if (r.code == code)
        t.push_back(r.time);
    }
    return t;
  }
  struct Request {
    int code, pos, time;
  };
  SCROLLINFO list;
  std::vector<Request> requests;
  int now = 0;
  // Clock time at which the timer fires, or -1 while none is running.
  int due = -1;
  // Set to false to make StartRepeatTimer fail.
  bool timer_works = true;
  bool captured = false;

 protected:
  void SendScrollRequest(int code) override {
    // This is the bar's own position at the time of the request; the list's follows below.
    requests.push_back({code, pos, now});
    // Codes that move nothing, such as SB_ENDSCROLL, step by 0. A page of 10 steps by 9, and the
    // limit of 90 is 99 - 10 + 1, the last top row.
    const int step = code == win::SB_LINEUP     ? -1
                     : code == win::SB_LINEDOWN ? 1
                     : code == win::SB_PAGEUP   ? -9
                     : code == win::SB_PAGEDOWN ? 9
                                                : 0;
    list.nPos = std::clamp(list.nPos + step, 0, 90);
  }
  void NotifyThumbTrack() override {
    requests.push_back({win::SB_THUMBTRACK, pos, now});
    // In a drag the list takes over the bar's position, where the other requests leave the step to
    // the list.
    list.nPos = pos;
  }
  void NotifyThumbPosition() override {
    requests.push_back({win::SB_THUMBPOSITION, pos, now});
    list.nPos = pos;
  }
  void RefreshFromWindow() override { ApplyScrollInfo(this, kVertical, list); }
  void Redraw() override {}
  bool StartRepeatTimer() override {
    if (!timer_works)
      return false;
    due = now + static_cast<int>(DefFixParam::kRepeatMs);
    return true;
  }
  void StopRepeatTimer() override { due = -1; }
  void CaptureMouse() override { captured = true; }
  void ReleaseMouse() override { captured = false; }
  void TrackLeave() override {}
};

TEST(ScrollBarStates, HeldArrowScrollsOnceThenEvery50msFrom100ms) {
  FakeBar bar;
  ASSERT_TRUE(bar.Press(POINT{305, 195}));  // second arrow
  EXPECT_TRUE(bar.captured);
  EXPECT_EQ(kRepeatArmed, bar.repeatState);
  // The shot at 50 ms only turns the armed state into the running one; requests come from the
  // second shot on, at 100 ms.
  bar.Advance(99);
  EXPECT_EQ((std::vector<int>{0}), bar.TimesOf(win::SB_LINEDOWN)) << "nothing more at 50 ms";
  EXPECT_EQ(kRepeatRunning, bar.repeatState);
  bar.Advance(121);  // up to 220 ms
  EXPECT_EQ((std::vector<int>{0, 100, 150, 200}), bar.TimesOf(win::SB_LINEDOWN));
  // Position 45 and four lines.
  EXPECT_EQ(49, bar.list.nPos);

  bar.EndTracking();
  EXPECT_EQ((std::vector<int>{220}), bar.TimesOf(win::SB_ENDSCROLL));
  EXPECT_FALSE(bar.captured);
  EXPECT_EQ(kPartNone, bar.pressedPart);
  EXPECT_EQ(kRepeatIdle, bar.repeatState);
  bar.Advance(200);
  EXPECT_EQ(4u, bar.TimesOf(win::SB_LINEDOWN).size()) << "no repeat after the release";
}

TEST(ScrollBarStates, WithoutATimerThePressActsOnce) {
  FakeBar bar;
  bar.timer_works = false;
  ASSERT_TRUE(bar.Press(POINT{305, 5}));  // first arrow
  // The repeat cannot be armed without a timer, but the press has already scrolled its one line,
  // 45 to 44.
  EXPECT_EQ(kRepeatIdle, bar.repeatState);
  bar.Advance(300);
  EXPECT_EQ((std::vector<int>{0}), bar.TimesOf(win::SB_LINEUP));
  EXPECT_EQ(44, bar.list.nPos);
}

TEST(ScrollBarStates, TrackPressPagesAndStepsTheBarAtOnce) {
  FakeBar bar;
  // The thumb ends at 18 + 73 + 16 = 107 and the second arrow begins at 182, so 150 is on the
  // track between them.
  ASSERT_TRUE(bar.Press(POINT{305, 150}));  // below the thumb
  EXPECT_EQ(kPartTrackAfter, bar.pressedPart);
  EXPECT_EQ((std::vector<int>{0}), bar.TimesOf(win::SB_PAGEDOWN));
  EXPECT_EQ(54, bar.requests.front().pos) << "the bar stepped by page - 1 before the request";
}

TEST(ScrollBarStates, ThumbDragLeavesTheZoneAndComesBack) {
  FakeBar bar;
  ASSERT_EQ(73, bar.thumbOffset);
  ASSERT_TRUE(bar.Press(POINT{305, 100}));  // on the thumb (91..107)
  EXPECT_EQ(kPartThumb, bar.pressedPart);
  EXPECT_TRUE(bar.requests.empty()) << "the thumb sends nothing at press time";
  EXPECT_EQ(kRepeatIdle, bar.repeatState);

  bar.TrackMouse(POINT{305, 130});
  // The pointer went 30 down from offset 73. A thumb recomputed from position 62 would stand at
  // 164 * 62 / 100 = 101, so 103 also shows that the thumb stays with the pointer during the drag.
  EXPECT_EQ(103, bar.thumbOffset);
  EXPECT_EQ(100 * 103 / 164, bar.pos);
  ASSERT_EQ(1u, bar.requests.size());
  EXPECT_EQ(win::SB_THUMBTRACK, bar.requests.back().code);
  EXPECT_EQ(62, bar.requests.back().pos);

  bar.TrackMouse(POINT{461, 130});  // 144 pixels right of the bar: outside the zone
  EXPECT_EQ(73, bar.thumbOffset) << "the thumb goes back to where the drag began";
  // The position is worked out from the offset again, 100 * 73 / 164 = 44; rounding down loses one
  // row against the 45 the drag began with.
  EXPECT_EQ(44, bar.pos);
  bar.TrackMouse(POINT{460, 130});  // back inside
  EXPECT_EQ(103, bar.thumbOffset);
  EXPECT_EQ(62, bar.pos);
  // The pointer asks for 73 + 135 = 208, but the thumb can go no further than 164 - 16 = 148.
  bar.TrackMouse(POINT{305, 235});  // far down, still inside along the bar
  EXPECT_EQ(148, bar.thumbOffset) << "clamped to the end of the track";
  EXPECT_EQ(90, bar.pos);
  const std::size_t tracks = bar.TimesOf(win::SB_THUMBTRACK).size();
  bar.TrackMouse(POINT{305, 236});  // 36 below the bar: outside
  EXPECT_EQ(73, bar.thumbOffset);
  // Leaving the zone moves the thumb once, so the list hears of it through one more SB_THUMBTRACK.
  EXPECT_EQ(tracks + 1, bar.TimesOf(win::SB_THUMBTRACK).size());

  // Back inside before the end, so the final position is 62 and not the one the thumb snapped back
  // to.
  bar.TrackMouse(POINT{305, 130});
  bar.EndTracking();
  ASSERT_GE(bar.requests.size(), 2u);
  const auto& last = bar.requests.back();
  const auto& before = bar.requests[bar.requests.size() - 2];
  EXPECT_EQ(win::SB_THUMBPOSITION, before.code);
  EXPECT_EQ(62, before.pos);
  EXPECT_EQ(win::SB_ENDSCROLL, last.code);
  EXPECT_FALSE(bar.captured);
}

TEST(ScrollBarStates, DisabledBarIgnoresPresses) {
  FakeBar bar;
  // A page of 100 covers the whole range 0..99, which disables the bar.
  bar.list.nPage = 100;
  bar.list.nPos = 0;
  SCROLLINFO si = bar.list;
  ApplyScrollInfo(&bar, kVertical, si);
  ASSERT_TRUE(bar.IsDisabled());
  EXPECT_FALSE(bar.Press(POINT{305, 5}));
  EXPECT_FALSE(bar.captured);
  EXPECT_TRUE(bar.requests.empty());
}

TEST(ScrollBarStates, CaptureLossEndsTheRepeat) {
  FakeBar bar;
  ASSERT_TRUE(bar.Press(POINT{305, 5}));
  // Lines go out at 0 and at 100 ms, the two that are counted at the end.
  bar.Advance(100);
  bar.EndTracking();  // what WM_CAPTURECHANGED does
  // Releasing the capture can itself bring WM_CAPTURECHANGED, so ending twice is normal and must
  // not send SB_ENDSCROLL again.
  bar.EndTracking();  // a second end changes nothing
  EXPECT_EQ(1u, bar.TimesOf(win::SB_ENDSCROLL).size());
  bar.Advance(200);
  EXPECT_EQ(2u, bar.TimesOf(win::SB_LINEUP).size());
}

}  // namespace
