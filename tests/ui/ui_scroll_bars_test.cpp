// The skinned scroll bars on a real list with real mouse input: cells of bitmaps 181/182 in
// normal, hot and pressed looks by pixel, the corner box, arrow clicks, holding, thumb drags
// through the list's own WM_VSCROLL / WM_HSCROLL, and the extension freed with its list.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <memory>

#include "platform/ui/commctrl.h"
#include "platform/ui/gdi.h"
#include "platform/ui/detail/qt_bridge.h"
#include "tests/support/window/ui_skinned_list_support.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/skin_ui/scroll_bar_extension.h"
#include "ui/skin_ui/timer_window.h"

namespace {

using namespace win;
using lorvane::test::Opaque;
using lorvane::test::ProcessEvents;
using lorvane::test::Rgb;
using lorvane::test::ShowsCell;
using skin_ui::ListViewScrollBarExtension;

// Gives each test a host window, a 600 by 400 list with the scroll bar extension attached, and the
// two skin bitmaps as images to compare pixels with. Tests act through real Qt mouse events and
// then read the bar state, the rendered image or the scroll codes the list has recorded.
class ScrollBarsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp and gtest then skips the test body, so the tests can use list_
  // and ext_ without checking them again.
  void SetUp() override {
    ASSERT_TRUE(host_.Open(640, 440));
    list_ = std::make_unique<lorvane::test::SkinnedTestList>();
    ASSERT_TRUE(list_->Open(host_.m_hWnd, RECT{10, 10, 610, 410}, 40, 150));
    skin_ui::SkinListViewScrollBars(list_->m_hWnd);
    // The extension is found by window handle, so the list must be open and skinned first. The
    // cast gives null both for no entry and for an entry of another class.
    ext_ =
        dynamic_cast<ListViewScrollBarExtension*>(skin_ui::SubClassWindow::Lookup(list_->m_hWnd));
    ASSERT_NE(nullptr, ext_);
    // Lets posted events and paints run, so that the bars have been laid out before a test reads
    // them.
    ProcessEvents(10);
    for (auto [id, image] : {std::pair{182, &v_}, std::pair{181, &h_}}) {
      // Bitmap 182 holds the cells of the vertical bar and 181 those of the horizontal one. The
      // handle is needed only until the image has been taken from it.
      HBITMAP b = LoadBitmap(id);
      *image = ImageOf(b);
      DeleteObject(b);
    }
  }
  QImage Render() const { return RenderWindow(list_->m_hWnd); }
  // V() and H() return references into the live extension, so their values change as events run.
  // Tests that need the earlier place of a bar copy barRect first.
  const ListViewScrollBarExtension::VerticalBar& V() const { return ext_->Vertical(); }
  const ListViewScrollBarExtension::HorizontalBar& H() const { return ext_->Horizontal(); }
  QWidget* W() const { return WidgetOf(list_->m_hWnd); }
  QPoint Centre(const RECT& r) const {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  lorvane::test::ListHost host_;
  // Declared after host_, so it is destroyed first and the list goes before its parent window.
  std::unique_ptr<lorvane::test::SkinnedTestList> list_;
  // Not owned: the extension goes away with the list, so this pointer must not be used after list_
  // is reset.
  ListViewScrollBarExtension* ext_ = nullptr;
  QImage v_, h_;
};

TEST_F(ScrollBarsTest, BothBarsDrawnFromTheSkinCellsWithADarkCorner) {
  ASSERT_TRUE(V().IsVisible());
  ASSERT_TRUE(H().IsVisible());
  ASSERT_FALSE(V().IsDisabled());
  ASSERT_FALSE(H().IsDisabled());
  EXPECT_EQ(17, V().barRect.right - V().barRect.left);
  EXPECT_EQ(17, H().barRect.bottom - H().barRect.top);
  const QImage img = Render();
  lorvane::test::SaveSnapshot("skinned_scroll_bars", img);

  const RECT v = V().barRect;
  const skin_ui::BarParts vp = skin_ui::LayoutBarParts(V(), skin_ui::kVertical);
  // The last two numbers are the cell's place in the skin image. On the vertical bar x picks the
  // part (0 up, 18 down, 36 grip, 54 track, 72 thumb) and y the look, with 0 for normal.
  EXPECT_TRUE(ShowsCell(img, v.left, v.top, 17, 18, v_, 0, 0)) << "up arrow";
  EXPECT_TRUE(ShowsCell(img, v.left, v.bottom - 18, 17, 18, v_, 18, 0)) << "down arrow";
  EXPECT_TRUE(ShowsCell(img, v.left, vp.trackAfter.top, 17, 18, v_, 54, 0)) << "track";
  // The grip is 10 long and centred on the thumb, so the thumb must be longer than that for the
  // sums below to hold.
  ASSERT_GE(V().thumbLength, 16);
  const int grip_y = vp.thumb.top + (V().thumbLength - 10) / 2;
  // The body is compared only above the grip and for at most one cell. A thumb of 40 puts the grip
  // 15 rows down, so 15 rows are compared; a thumb of 60 gives 25, cut to 18.
  EXPECT_TRUE(
      ShowsCell(img, v.left, vp.thumb.top, 17, std::min(18, grip_y - vp.thumb.top), v_, 72, 0))
      << "thumb body";
  EXPECT_TRUE(ShowsCell(img, v.left, grip_y, 17, 10, v_, 36, 0)) << "grip";

  const RECT h = H().barRect;
  const skin_ui::BarParts hp = skin_ui::LayoutBarParts(H(), skin_ui::kHorizontal);
  EXPECT_TRUE(ShowsCell(img, h.left, h.top, 18, 17, h_, 0, 0)) << "left arrow";
  EXPECT_TRUE(ShowsCell(img, h.right - 18, h.top, 18, 17, h_, 18, 0)) << "right arrow";
  // The columns differ from the vertical bitmap because the horizontal grip cell is only 10 wide:
  // the grip is at 36, the track at 46 and the thumb at 64.
  EXPECT_TRUE(ShowsCell(img, hp.trackAfter.left, h.top, 18, 17, h_, 46, 0)) << "track";
  const int grip_x = hp.thumb.left + (H().thumbLength - 10) / 2;
  EXPECT_TRUE(ShowsCell(img, grip_x, h.top, 10, 17, h_, 36, 0)) << "grip";

  // The corner: 17 x 17 of (38,38,38), answering HTGROWBOX.
  const RECT c = ext_->CornerBox();
  EXPECT_EQ((RECT{h.right, h.top, h.right + 17, h.top + 17}), c);
  for (int y = c.top; y < c.bottom; ++y)
    for (int x = c.left; x < c.right; ++x)
      ASSERT_EQ(Rgb(RGB(38, 38, 38)), Opaque(img.pixel(x, y))) << x << "," << y;
  RECT w{};
  GetWindowRect(list_->m_hWnd, &w);
  // WM_NCHITTEST takes screen coordinates, while the bar rectangles count from the window's
  // corner, so the window origin is added.
  auto hit = [&](QPoint p) {
    return SendMessage(list_->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(w.left + p.x(), w.top + p.y()));
  };
  EXPECT_EQ(HTGROWBOX, hit(Centre(c)));
  EXPECT_EQ(HTVSCROLL, hit(Centre(v)));
  EXPECT_EQ(HTHSCROLL, hit(Centre(h)));
}

TEST_F(ScrollBarsTest, ArrowHotThenPressedScrollsOneLineThroughWmVscroll) {
  const RECT v = V().barRect;
  // The middle of the down arrow, which fills the last 18 rows of the 17-pixel bar.
  const QPoint down(v.left + 8, v.bottom - 9);
  QTest::mouseMove(W(), down);
  ProcessEvents(5);
  EXPECT_EQ(skin_ui::kPartSecondArrow, V().hotPart);
  // The arrow's looks lie below one another in the skin: normal at y 0, pressed at 18, hot at 36.
  EXPECT_TRUE(ShowsCell(Render(), v.left, v.bottom - 18, 17, 18, v_, 18, 36)) << "hot";
  QTest::mouseMove(W(), QPoint(200, 200));  // into the rows: the bar hears the leave
  ProcessEvents(5);
  EXPECT_EQ(skin_ui::kPartNone, V().hotPart);
  EXPECT_TRUE(ShowsCell(Render(), v.left, v.bottom - 18, 17, 18, v_, 18, 0)) << "normal";
  QTest::mouseMove(W(), down);
  ProcessEvents(5);
  ASSERT_EQ(skin_ui::kPartSecondArrow, V().hotPart);

  QTest::mousePress(W(), Qt::LeftButton, {}, down);
  ProcessEvents(5);
  EXPECT_EQ(skin_ui::kPartSecondArrow, V().pressedPart);
  EXPECT_TRUE(ShowsCell(Render(), v.left, v.bottom - 18, 17, 18, v_, 18, 18)) << "pressed";
  // The list has moved while the button is still down: the line is scrolled by the press, not by
  // the release.
  EXPECT_EQ(1, ListView_GetTopIndex(list_->m_hWnd));
  QTest::mouseRelease(W(), Qt::LeftButton, {}, down);
  ProcessEvents(5);
  // One SB_LINEDOWN only: the short hold is over before a repeat is due. The release adds
  // SB_ENDSCROLL and gives up the capture.
  EXPECT_EQ((std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}), list_->ScrollCodes(WM_VSCROLL));
  EXPECT_EQ(skin_ui::kPartNone, V().pressedPart);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(1, ListView_GetTopIndex(list_->m_hWnd));
}

TEST_F(ScrollBarsTest, HorizontalHotArrowAndHotThumb) {
  const RECT h = H().barRect;
  QTest::mouseMove(W(), QPoint(h.right - 9, h.top + 8));
  ProcessEvents(5);
  EXPECT_TRUE(ShowsCell(Render(), h.right - 18, h.top, 18, 17, h_, 18, 36)) << "hot right arrow";
  // Taken before the mouse moves on. Hovering changes the look but does not scroll, so the
  // rectangles stay valid for the checks below.
  const skin_ui::BarParts hp = skin_ui::LayoutBarParts(H(), skin_ui::kHorizontal);
  QTest::mouseMove(W(), Centre(hp.thumb));
  ProcessEvents(5);
  EXPECT_EQ(skin_ui::kPartThumb, H().hotPart);
  const QImage img = Render();
  EXPECT_TRUE(ShowsCell(img, h.right - 18, h.top, 18, 17, h_, 18, 0)) << "right arrow back";
  // Two columns at the thumb's left end show the look of the body without reaching into the grip.
  EXPECT_TRUE(ShowsCell(img, hp.thumb.left, h.top, 2, 17, h_, 64, 36)) << "hot thumb body";
  EXPECT_TRUE(ShowsCell(img, hp.thumb.left + (H().thumbLength - 10) / 2, h.top, 10, 17, h_, 36, 36))
      << "hot grip";
}

TEST_F(ScrollBarsTest, HoldingAnArrowRepeatsUntilTheRelease) {
  // The timing itself is checked with a clock of the test's own (ui_scroll_logic_test); here
  // the held arrow repeats through the timer host and stops with the release.
  const RECT h = H().barRect;
  const QPoint right(h.right - 9, h.top + 8);
  auto lines = [&] {
    const auto codes = list_->ScrollCodes(WM_HSCROLL);
    return std::count(codes.begin(), codes.end(), SB_LINERIGHT);
  };
  QElapsedTimer held;
  held.start();
  QTest::mousePress(W(), Qt::LeftButton, {}, right);
  // No events are processed between the press and this check, so the first request must come from
  // the press itself and not from a timer.
  EXPECT_EQ(1, lines()) << "once at once";
  // Ends after the fourth request, or after five seconds so that a repeat that never starts fails
  // the test instead of hanging it.
  while (lines() < 4 && held.elapsed() < 5000)
    ProcessEvents(10);
  EXPECT_GE(held.elapsed(), 150) << "the third request comes no sooner than 150 ms";
  QTest::mouseRelease(W(), Qt::LeftButton, {}, right);
  EXPECT_GE(lines(), 4);
  const auto codes = list_->ScrollCodes(WM_HSCROLL);
  EXPECT_EQ(SB_ENDSCROLL, codes.back());
  // Gives a timer left running time to fire. The count is compared with the copy taken right after
  // the release.
  ProcessEvents(200);
  EXPECT_EQ(codes.size(), list_->ScrollCodes(WM_HSCROLL).size()) << "no repeat after release";
}

TEST_F(ScrollBarsTest, ThumbDragScrollsAndSnapsBackOutsideTheDragZone) {
  const skin_ui::BarParts vp = skin_ui::LayoutBarParts(V(), skin_ui::kVertical);
  // All later moves are measured from this point. The downward part stays at 40, so only the
  // sideways distance differs between them.
  const QPoint start = Centre(vp.thumb);
  QTest::mousePress(W(), Qt::LeftButton, {}, start);
  ProcessEvents(5);
  EXPECT_EQ(skin_ui::kPartThumb, V().pressedPart);
  const QImage pressed = Render();
  EXPECT_TRUE(ShowsCell(pressed, V().barRect.left, vp.thumb.top, 17, 2, v_, 72, 18))
      << "pressed thumb body";
  // The pressed grip is at y 10, not 18, because the grip cells of this bitmap are 10 high.
  EXPECT_TRUE(ShowsCell(pressed, V().barRect.left, vp.thumb.top + (V().thumbLength - 10) / 2, 17,
                        10, v_, 36, 10))
      << "pressed grip";
  QTest::mouseMove(W(), start + QPoint(0, 40));
  ProcessEvents(5);
  const int dragged_top = ListView_GetTopIndex(list_->m_hWnd);
  EXPECT_GT(dragged_top, 0);
  EXPECT_EQ(V().pos, dragged_top) << "the list follows the thumb";

  QTest::mouseMove(W(), start + QPoint(-200, 40));  // 144+ pixels left of the bar
  ProcessEvents(5);
  // dragStartOffset keeps the thumb's place from the moment of the press. Outside the zone the
  // thumb returns there and the list scrolls back with it, but the drag is not over.
  EXPECT_EQ(V().dragStartOffset, V().thumbOffset) << "the thumb went back";
  EXPECT_EQ(V().pos, ListView_GetTopIndex(list_->m_hWnd));
  EXPECT_LT(ListView_GetTopIndex(list_->m_hWnd), dragged_top);

  QTest::mouseMove(W(), start + QPoint(-100, 40));  // back inside the zone
  ProcessEvents(5);
  EXPECT_EQ(dragged_top, ListView_GetTopIndex(list_->m_hWnd)) << "the drag resumes";
  QTest::mouseRelease(W(), Qt::LeftButton, {}, start + QPoint(-100, 40));
  ProcessEvents(5);
  const auto codes = list_->ScrollCodes(WM_VSCROLL);
  // Needed before the lookup below: with fewer than two codes, size() - 2 would wrap round and
  // index far outside the vector.
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(SB_THUMBTRACK, codes.front());
  // The release reports the final position before it ends the scroll. It happens inside the zone,
  // so the dragged position is kept.
  EXPECT_EQ(SB_THUMBPOSITION, codes[codes.size() - 2]);
  EXPECT_EQ(SB_ENDSCROLL, codes.back());
  EXPECT_EQ(dragged_top, ListView_GetTopIndex(list_->m_hWnd));
}

TEST_F(ScrollBarsTest, SkinnedListSnapshotScrolledToTheMiddle) {
  // Lowers the list from 400 to 300 pixels, so fewer of the 40 rows fit and there is more to
  // scroll.
  list_->MoveWindow(10, 10, 600, 300);
  list_->SetSortMark(4, 1);
  ProcessEvents(5);
  // Half of the rows that do not fit: with 12 on a page, (40 - 12) / 2 = 14.
  const int middle = (40 - ListView_GetCountPerPage(list_->m_hWnd)) / 2;
  ASSERT_GT(middle, 2);
  // A thumb position travels in the high word of wParam, next to the code in the low word.
  SendMessage(list_->m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, middle), 0);
  SendMessage(list_->m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 300), 0);
  ProcessEvents(5);
  RECT hr{};
  Header_GetItemRect(list_->GetHeaderCtrl(), 3, &hr);
  QTest::mouseMove(WidgetOf(list_->GetHeaderCtrl()), QPoint(hr.left + 40, 8));
  ProcessEvents(5);
  const QImage img = Render();
  lorvane::test::SaveSnapshot("skinned_list", img);
  EXPECT_EQ(middle, ListView_GetTopIndex(list_->m_hWnd));
  EXPECT_EQ(middle, V().pos);
  EXPECT_EQ(300, H().pos);
  // The track is the bar less its two 18-pixel arrows. The thumb must lie strictly inside it and
  // touch neither end, as both bars are scrolled part of the way.
  const int vtrack = V().barRect.bottom - V().barRect.top - 2 * 18;
  EXPECT_GT(V().thumbOffset, 0);
  EXPECT_LT(V().thumbOffset + V().thumbLength, vtrack);
  EXPECT_GT(H().thumbOffset, 0);
  EXPECT_LT(H().thumbOffset + H().thumbLength, H().barRect.right - H().barRect.left - 2 * 18);
  EXPECT_EQ(3, list_->m_header.m_nHotItem);
}

TEST_F(ScrollBarsTest, ABarWithNothingToScrollShowsNoContent) {
  // A window with both scroll styles; only the horizontal state has something to scroll.
  HWND w = CreateWindowEx(0, "LorvaneWindow", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                          20, 20, 220, 160, host_.m_hWnd, 300);
  ASSERT_NE(nullptr, w);
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // A page of 10 covers the whole range up to 9, which disables the bar. The horizontal range up
  // to 499 with a page of 100 leaves plenty to scroll.
  si.nMax = 9;
  si.nPage = 10;
  SetScrollInfo(w, SB_VERT, &si, false);
  si.nMax = 499;
  si.nPage = 100;
  SetScrollInfo(w, SB_HORZ, &si, false);
  skin_ui::SkinListViewScrollBars(w);
  auto* ext = dynamic_cast<ListViewScrollBarExtension*>(skin_ui::SubClassWindow::Lookup(w));
  ASSERT_NE(nullptr, ext);
  const QImage img = RenderWindow(w);
  // Visible and disabled are separate states: the bar keeps its place but is filled with plain
  // dark grey, without arrows, track or thumb.
  ASSERT_TRUE(ext->Vertical().IsVisible());
  ASSERT_TRUE(ext->Vertical().IsDisabled());
  ASSERT_FALSE(ext->Horizontal().IsDisabled());
  const RECT v = ext->Vertical().barRect;
  for (int y = v.top; y < v.bottom; ++y)
    for (int x = v.left; x < v.right; ++x)
      ASSERT_EQ(Rgb(RGB(38, 38, 38)), Opaque(img.pixel(x, y))) << x << "," << y;
  const RECT h = ext->Horizontal().barRect;
  EXPECT_TRUE(ShowsCell(img, h.left, h.top, 18, 17, h_, 0, 0)) << "the other bar is drawn";
  // Aims at the spot where an enabled bar has its down arrow.
  QTest::mouseClick(WidgetOf(w), Qt::LeftButton, {}, QPoint(v.left + 8, v.bottom - 9));
  EXPECT_EQ(nullptr, GetCapture()) << "a disabled bar takes no press";
  DestroyWindow(w);
  EXPECT_EQ(nullptr, skin_ui::SubClassWindow::Lookup(w));
}

TEST_F(ScrollBarsTest, DestroyingTheListRemovesItsEntryAndFreesTheExtension) {
  // The handle is copied because list_ is gone by the time the map is checked for it.
  const HWND h = list_->m_hWnd;
  ASSERT_EQ(1u, skin_ui::HandleMap().count(h));
  // A click on an arrow runs a repeat timer: the timer host exists now.
  const RECT v = V().barRect;
  QTest::mouseClick(W(), Qt::LeftButton, {}, QPoint(v.left + 8, v.bottom - 9));
  ProcessEvents(5);
  ASSERT_NE(nullptr, skin_ui::TimerWindow::Existing());
  EXPECT_EQ("WCSBMSG", GetClassName(skin_ui::TimerWindow::Existing()));
  list_.reset();  // destroys the window
  ProcessEvents(5);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(0u, skin_ui::HandleMap().count(h));
  EXPECT_TRUE(skin_ui::HandleMap().empty());
  EXPECT_EQ(nullptr, skin_ui::TimerWindow::Existing()) << "the last bar took the timer host along";
}

TEST_F(ScrollBarsTest, ASecondExtensionReplacesTheFirst) {
  const HWND h = list_->m_hWnd;
  skin_ui::SkinListViewScrollBars(h);
  auto* second = dynamic_cast<ListViewScrollBarExtension*>(skin_ui::SubClassWindow::Lookup(h));
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(1u, skin_ui::HandleMap().size());
  // V() reads through ext_, so it must point to the extension now in the map.
  ext_ = second;
  ProcessEvents(5);
  EXPECT_TRUE(V().IsVisible());
}

}  // namespace
