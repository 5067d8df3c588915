// The skinned list base and header with real mouse and keys: header looks by pixel as the
// mouse moves and presses, the sort arrow, the odd-height item, the column menu, the dragged-
// below flag, grid lines that follow horizontal scrolling, typing that never jumps to a row.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/gdi.h"
#include "platform/ui/menu.h"
#include "tests/support/window/ui_skinned_list_support.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/header_logic.h"

namespace {

using namespace win;
using lorvane::test::Opaque;
using lorvane::test::ProcessEvents;
using lorvane::test::Rgb;
namespace ui = lorvane::ui;

constexpr int kColumnWidth = 150;

// A bitmap drawn as DrawHeaderItem draws it (stretched into r), as a picture of r's size.
QImage Stretched(int bitmap_id, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  HDC dc = CreateImageDC(&img);
  HBITMAP bmp = LoadBitmap(bitmap_id);
  // The size is read from the bitmap, so the whole of it is the source whatever its dimensions.
  // The bitmap and the DC are both released here, before the picture is handed out.
  SIZE size{};
  GetObject(bmp, &size);
  DrawBitmapStretched(dc, RECT{0, 0, w, h}, bmp, RECT{0, 0, size.cx, size.cy});
  DeleteObject(bmp);
  DeleteDC(dc);
  return img;
}

class ListHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Open(640, 420));
    ASSERT_TRUE(list_.Open(host_.m_hWnd, RECT{10, 10, 610, 400}, 40, kColumnWidth));
    header_ = list_.GetHeaderCtrl();
    ASSERT_NE(nullptr, header_);
    ASSERT_EQ(header_, list_.m_header.m_hWnd) << "the skinned header is attached";
    // Gives the new windows time to lay out and paint before the first measurement.
    ProcessEvents(10);
  }
  // The rectangle is in the header's own coordinates, so its x values are used directly as columns
  // of the header picture.
  RECT ItemRect(int i) const {
    RECT r{};
    Header_GetItemRect(header_, i, &r);
    return r;
  }
  QImage Header() const { return RenderWindow(header_); }
  // Whether column x of the header picture shows the middle piece of look bitmap.
  static bool ShowsColumn(const QImage& img, int x, const QImage& piece, int px) {
    // Compares every row of the header picture, so `piece` must be at least as tall as `img`.
    for (int y = 0; y < img.height(); ++y) {
      if (Opaque(img.pixel(x, y)) != Opaque(piece.pixel(px, y)))
        return false;
    }
    return true;
  }
  // Checks item i's edges and a text-free column of its middle against a look.
  ::testing::AssertionResult Looks(const QImage& img, int i, ui::HeaderLook look) const {
    const RECT r = ItemRect(i);
    const ui::HeaderLookBitmaps b = ui::HeaderBitmaps(look);
    // 19 becomes 20 and 20 stays 20. The pieces must be stretched to this height, or their rows
    // would not line up with the painted ones.
    const int h = img.height() + img.height() % 2;  // odd heights are drawn one pixel taller
    if (!ShowsColumn(img, r.left, Stretched(b.left, 2, h), 0))
      return ::testing::AssertionFailure() << "left edge of item " << i;
    if (!ShowsColumn(img, r.right - 1, Stretched(b.right, 2, h), 1))
      return ::testing::AssertionFailure() << "right edge of item " << i;
    // The column 20 pixels from the right end is clear of a short title and of the sort arrow,
    // which starts 13 from the end. It is compared with column 10 of the piece, not with the
    // matching one, so this relies on the middle bitmap looking the same along its width.
    if (!ShowsColumn(img, r.right - 20, Stretched(b.middle, r.right - r.left - 4, h), 10))
      return ::testing::AssertionFailure() << "middle of item " << i;
    return ::testing::AssertionSuccess();
  }
  // Processing events after the move lets the header update its hot item and repaint before a test
  // takes a picture.
  void MoveOnHeader(QPoint p) {
    QTest::mouseMove(WidgetOf(header_), p);
    ProcessEvents(5);
  }

  lorvane::test::ListHost host_;
  lorvane::test::SkinnedTestList list_;
  HWND header_ = nullptr;
};

TEST_F(ListHeaderTest, HotAndPressedLooksFollowTheMouse) {
  const RECT r1 = ItemRect(1);
  const RECT r2 = ItemRect(2);
  EXPECT_TRUE(Looks(Header(), 1, ui::HeaderLook::kNormal));

  MoveOnHeader(QPoint(r1.left + 30, 8));
  EXPECT_EQ(1, list_.m_header.m_nHotItem);
  QImage img = Header();
  EXPECT_TRUE(Looks(img, 1, ui::HeaderLook::kHot));
  EXPECT_TRUE(Looks(img, 2, ui::HeaderLook::kNormal));
  lorvane::test::SaveSnapshot("skinned_header_hot", img);

  MoveOnHeader(QPoint(r2.left + 30, 8));
  img = Header();
  // The item just left must be repainted as well, or two items would look hot at once.
  EXPECT_TRUE(Looks(img, 1, ui::HeaderLook::kNormal));
  EXPECT_TRUE(Looks(img, 2, ui::HeaderLook::kHot));

  // Pressed while the cursor stays on the pressed item.
  QTest::mousePress(WidgetOf(header_), Qt::LeftButton, {}, QPoint(r2.left + 30, 8));
  ProcessEvents(5);
  EXPECT_TRUE(list_.m_header.m_bButtonDown);
  EXPECT_TRUE(Looks(Header(), 2, ui::HeaderLook::kPressed));
  QTest::mouseRelease(WidgetOf(header_), Qt::LeftButton, {}, QPoint(r2.left + 30, 8));
  ProcessEvents(5);
  EXPECT_FALSE(list_.m_header.m_bButtonDown);
  // Checks only that the pressed look is gone: the cursor is still over the item, so it need not
  // look normal yet.
  EXPECT_FALSE(Looks(Header(), 2, ui::HeaderLook::kPressed));

  // Leaving the header for the rows returns it to normal.
  QTest::mouseMove(WidgetOf(list_.m_hWnd), QPoint(200, 200));
  ProcessEvents(10);
  // -1 stands for no hot item.
  EXPECT_EQ(-1, list_.m_header.m_nHotItem);
  EXPECT_TRUE(Looks(Header(), 2, ui::HeaderLook::kNormal));
}

TEST_F(ListHeaderTest, PressedOnlyOverThePressedItem) {
  const RECT r1 = ItemRect(1);
  QTest::mousePress(WidgetOf(header_), Qt::LeftButton, {}, QPoint(r1.left + 30, 8));
  ProcessEvents(5);
  EXPECT_TRUE(Looks(Header(), 1, ui::HeaderLook::kPressed));
  // The cursor goes below the header with the button held: no item is pressed.
  QTest::mouseMove(WidgetOf(header_), QPoint(r1.left + 30, 60));
  // The header keeps receiving the moves while the button is held, so it can drop the pressed look
  // at y 60 and restore it when the cursor returns to the item.
  ProcessEvents(5);
  EXPECT_FALSE(Looks(Header(), 1, ui::HeaderLook::kPressed));
  QTest::mouseMove(WidgetOf(header_), QPoint(r1.left + 31, 8));
  ProcessEvents(5);
  EXPECT_TRUE(Looks(Header(), 1, ui::HeaderLook::kPressed));
  // Releases the button, so the press does not outlast the test.
  QTest::mouseRelease(WidgetOf(header_), Qt::LeftButton, {}, QPoint(r1.left + 31, 8));
  ProcessEvents(5);
}

TEST_F(ListHeaderTest, SortArrowUpAndDownBesideTheText) {
  // The second argument picks the arrow: 0 on item 0 is expected as bitmap 164, 1 on item 2 as
  // bitmap 167. Item 1 gets no mark and serves as the plain case.
  list_.SetSortMark(0, 0);
  list_.SetSortMark(2, 1);
  ProcessEvents(5);
  const QImage img = Header();
  lorvane::test::SaveSnapshot("skinned_header_sort", img);
  EXPECT_EQ(list_.m_header.GetArrowImageList(), Header_GetImageList(header_));
  const int h = img.height() + img.height() % 2;
  for (const auto& [item, arrow] : {std::pair{0, 164}, std::pair{2, 167}}) {
    SCOPED_TRACE(item);
    const RECT r = ItemRect(item);
    // Reference: the middle piece with the arrow keyed over it, at (right - 13).
    QImage ref = Stretched(172, r.right - r.left - 4, h);
    HDC dc = CreateImageDC(&ref);
    HBITMAP bmp = LoadBitmap(arrow);
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, bmp);
    // Translates the arrow's x from the header to the middle piece, which starts 2 pixels into the
    // item. For a 150-pixel column this is 150 - 13 - 2 = 135, and the 11-pixel arrow ends at 146,
    // flush with the end of the piece.
    const int ax = r.right - 13 - (r.left + 2);
    // Magenta is the transparent key. Only the height is stretched, from 18 to h; the width stays
    // 11.
    TransparentBlt(dc, ax, 0, 11, h, src, 0, 0, 11, 18, RGB(255, 0, 255));
    // A bitmap cannot be deleted while it is selected into a DC, so the old object goes back in
    // first.
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(bmp);
    DeleteDC(dc);
    int inked = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < 11; ++x) {
        const QRgb want = Opaque(ref.pixel(ax + x, y));
        ASSERT_EQ(want, Opaque(img.pixel(r.right - 13 + x, y))) << x << "," << y;
        // Counts the pixels where the arrow changes the plain middle piece. Without this the
        // comparison above would also pass with an arrow that drew nothing.
        inked += want != Opaque(Stretched(172, r.right - r.left - 4, h).pixel(ax + x, y)) ? 1 : 0;
      }
    }
    EXPECT_GT(inked, 10) << "the arrow shows";
  }
  // Up and down arrows differ where they are drawn.
  EXPECT_NE(img.copy(ItemRect(0).right - 13, 0, 11, img.height()),
            img.copy(ItemRect(2).right - 13, 0, 11, img.height()));
  // Without the image flag nothing is drawn there.
  EXPECT_TRUE(ShowsColumn(img, ItemRect(1).right - 8, Stretched(172, kColumnWidth - 4, h),
                          kColumnWidth - 4 - 6));
}

TEST_F(ListHeaderTest, OddHeightItemIsDrawnOnePixelTaller) {
  QImage img(120, 19, QImage::Format_RGB32);
  img.fill(Qt::black);
  HDC dc = CreateImageDC(&img);
  list_.m_header.DrawHeaderItem(dc, -1, RECT{0, 0, 120, 19}, false, false);
  DeleteDC(dc);
  // The item is 120 wide, and its 2-pixel edges leave 116 for the middle. Column 50 of the piece
  // is therefore column 52 of the item.
  const QImage taller = Stretched(172, 116, 20);
  const QImage exact = Stretched(172, 116, 19);
  bool differs_from_exact = false;
  for (int y = 0; y < 19; ++y) {
    EXPECT_EQ(Opaque(taller.pixel(50, y)), Opaque(img.pixel(52, y))) << y;
    // Guards the test itself: if stretching to 19 and to 20 rows gave the same pixels, the match
    // above would say nothing about the height used.
    differs_from_exact |= Opaque(exact.pixel(50, y)) != Opaque(img.pixel(52, y));
  }
  EXPECT_TRUE(differs_from_exact) << "a 20-row stretch, cut to 19";
}

TEST_F(ListHeaderTest, ColumnMenuShowsTheShownFlagsAndAChoiceCallsTheList) {
  // The device list's columns with "HTTP Port No." hidden; the first cannot be hidden, and
  // the menu's text may differ from the title it hands back.
  std::vector<ui::ColumnMenuItem> items;
  // The arguments are evaluated before the item is added, so items.size() is the index of the new
  // one: the third value is true for index 0 alone, and the shown flag is false for index 3 alone.
  for (const char* text : {"Device address(IPv4)", "MAC address", "DHCP/Fixed IP(IPv4)",
                           "HTTP Port No.", "Model", "Serial No.", "Version No."})
    items.push_back({text, text, items.empty(), items.size() != 3});
  items.push_back({"IP Address of NIC", "IP address of NIC", false, true});
  list_.m_header.SetColumnMenu(items);
  const RECT r = ItemRect(1);
  std::vector<UINT> states;
  QImage menu_img;
  // The right click below opens a menu that runs its own event loop and does not return until the
  // menu closes. The inspection and the keys must therefore come from a timer that fires inside
  // that loop.
  QTimer::singleShot(60, [&] {
    HWND popup = GetTrackedMenuWindow();
    // Returning early leaves menu_img null, which the assertion after the click reports.
    if (popup == nullptr)
      return;
    menu_img = RenderWindow(popup);
    HMENU sub = GetSubMenu(list_.m_header.GetColumnMenu().m_hMenu, 0);
    // Read before the keys are sent, because the choice changes one of these flags.
    for (UINT i = 0; i < 8; ++i)
      states.push_back(GetMenuState(sub, ui::kFirstColumnCommand + i, MF_BYCOMMAND));
    QTest::keyClick(WidgetOf(popup), Qt::Key_Down);
    QTest::keyClick(WidgetOf(popup), Qt::Key_Return);
  });
  QTest::mouseClick(WidgetOf(header_), Qt::RightButton, {}, QPoint(r.left + 20, 8));
  ProcessEvents(20);
  ASSERT_FALSE(menu_img.isNull()) << "the column menu opened";
  ASSERT_EQ(8u, states.size());
  EXPECT_EQ(MF_GRAYED | MF_CHECKED, states[0] & (MF_GRAYED | MF_DISABLED | MF_CHECKED))
      << "\"Device address(IPv4)\" greyed and checked";
  for (std::size_t i = 1; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(0u, states[i] & (MF_GRAYED | MF_DISABLED));
    EXPECT_EQ(i == 3 ? 0u : MF_CHECKED, states[i] & MF_CHECKED);
  }
  lorvane::test::SaveSnapshot("skinned_header_column_menu", menu_img);
  // Down skips the greyed first item: "MAC address" was chosen and hidden.
  ASSERT_EQ(1u, list_.shown_calls.size());
  EXPECT_EQ("MAC address", list_.shown_calls[0].first);
  EXPECT_EQ(0, list_.shown_calls[0].second);
  EXPECT_FALSE(list_.m_header.GetColumnMenuItems()[1].shown);
  // Opening the menu with the right button must not leave the header believing that an item is
  // pressed.
  EXPECT_FALSE(list_.m_header.m_bButtonDown);
}

TEST_F(ListHeaderTest, DragEndingBelowTheHeaderSetsTheFlag) {
  const RECT r = ItemRect(2);
  QWidget* w = WidgetOf(header_);
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(r.left + 30, 8));
  ProcessEvents(5);
  // The first move stays in the header and carries the press 30 pixels sideways; the second takes
  // it below the header, where the flag must be set.
  QTest::mouseMove(w, QPoint(r.left + 60, 10));
  QTest::mouseMove(w, QPoint(r.left + 60, 40));
  ProcessEvents(5);
  EXPECT_TRUE(list_.m_header.m_bDraggedBelow);
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(r.left + 60, 40));
  ProcessEvents(5);
  EXPECT_TRUE(list_.m_header.m_bDraggedBelow) << "read by the list when the drop arrives";
}

TEST_F(ListHeaderTest, GridLinesFollowHorizontalScrollingAndStopAtTheRightEdge) {
  RECT client{};
  GetClientRect(list_.m_hWnd, &client);
  RECT hr{};
  GetWindowRect(header_, &hr);
  // Only the header's height is taken from its screen rectangle. The sampled row lies 30 pixels
  // below the header, in the list's client coordinates.
  const int y = hr.bottom - hr.top + 30;
  auto lines = [&](const QImage& img) {
    // The picture covers the whole window, borders included, so the client origin's offset is
    // added to each sampled point. The result is in client x, like the positions from GridLineXs.
    const POINT off = [&] {
      RECT w{};
      GetWindowRect(list_.m_hWnd, &w);
      POINT c{0, 0};
      ClientToScreen(list_.m_hWnd, &c);
      return POINT{c.x - w.left, c.y - w.top};
    }();
    std::vector<int> xs;
    for (int x = 0; x < client.right; ++x) {
      if (Opaque(img.pixel(off.x + x, off.y + y)) == Rgb(RGB(80, 80, 80)))
        xs.push_back(x);
    }
    return xs;
  };
  const QImage before = RenderWindow(list_.m_hWnd);
  // Eight columns of 150 pixels make 1200, about twice the list's width, so there is room to
  // scroll.
  EXPECT_EQ(ui::GridLineXs(0, std::vector<int>(8, kColumnWidth), client.right), lines(before));
  ListView_Scroll(list_.m_hWnd, 70, 0);
  ProcessEvents(5);
  const QImage after = RenderWindow(list_.m_hWnd);
  lorvane::test::SaveSnapshot("skinned_list_grid_scrolled", after);
  SCROLLINFO si;
  si.fMask = SIF_POS;
  GetScrollInfo(list_.m_hWnd, SB_HORZ, &si);
  // The expectation uses the position the list reports, not the requested 70. It must not be 0, or
  // the second comparison would only repeat the first.
  ASSERT_GT(si.nPos, 0);
  const std::vector<int> want =
      ui::GridLineXs(si.nPos, std::vector<int>(8, kColumnWidth), client.right);
  EXPECT_EQ(want, lines(after));
  // Checked before back(), which is undefined on an empty vector.
  ASSERT_FALSE(want.empty());
  EXPECT_LT(want.back(), client.right);
}

TEST_F(ListHeaderTest, TypingNeverJumpsToARow) {
  // Row 5 selected: an answer of 0 to the list's search would move the selection to row 0.
  ListView_SetItemState(list_.m_hWnd, 5, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  list_.SetFocus();
  ProcessEvents(5);
  QTest::keyClicks(WidgetOf(list_.m_hWnd), "r0");
  ProcessEvents(5);
  // Type-ahead search moves both the selection and the focus, so both must still be on row 5, and
  // the count rules out a second selected row.
  EXPECT_EQ(5, ListView_GetNextItem(list_.m_hWnd, -1, LVNI_SELECTED));
  EXPECT_EQ(1u, ListView_GetSelectedCount(list_.m_hWnd));
  EXPECT_EQ(5, ListView_GetNextItem(list_.m_hWnd, -1, LVNI_FOCUSED));
}

}  // namespace
