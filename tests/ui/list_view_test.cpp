// The owner-data list view and its header with real mouse, key and wheel events: the texts it
// asks for, selection and notifications, custom-draw colours in the pixels, header resizing
// and reordering with refusals, scrolling and the scroll bars as non-client areas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::Opaque;
using lorvane::test::ProcessEvents;
using lorvane::test::Rgb;

constexpr int kListId = 201;
// Each of the three colours has a different strongest channel, so one sampled pixel tells which
// drawing stage set it.
constexpr COLORREF kEven = RGB(200, 30, 30);
constexpr COLORREF kOdd = RGB(30, 30, 200);
constexpr COLORREF kPost = RGB(30, 200, 30);

// What item and sub hold depends on code: row and column for the list's mouse notifications, item
// index and iOrder for the header's, the returned answer for LVN_ODFINDITEM, and -1 for both in
// the default case.
struct Note {
  UINT code;
  int item;
  int sub;
};

// The list's parent: answers the texts, records notifications, optionally colours rows and
// refuses header operations.
class ListHost : public Window {
 public:
  // Grows over the whole test, so a step that counts notifications clears it first. Text requests
  // and custom draw are not recorded here.
  std::vector<Note> notes;
  std::vector<std::pair<int, int>> asked;  // (item, sub-item) of LVN_GETDISPINFO
  std::string find_text;
  // Returned as the answer to LVN_ODFINDITEM; -1 means no row matches.
  int find_answer = -1;
  bool colour_rows = false;
  // Takes effect only together with colour_rows, because the post-paint stage is requested from
  // the coloured branch. The default -1 matches no row.
  int post_paint_row = -1;
  bool refuse_track = false;
  bool refuse_drop = false;
  // Filled while HDN_ENDDRAG is being handled, from a hit test at the cursor's position at that
  // moment.
  UINT drop_hit_flags = 0;
  HWND list = nullptr;

  // Opens the host popup, then builds a list of three 100-pixel columns and gives it the row
  // count. Returns false if either window can't be made, so callers assert on it before using
  // list. Full-row select matters to the tests because they click rows at x = 150, in the second
  // column.
  bool Make(int count, DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP) {
    if (!lorvane::test::OpenPopup(*this, 420, 320))
      return false;
    // The 380-pixel window less its two border pixels leaves 378 for the client. The columns use
    // 300 of that, so there is empty space on the right even beside a vertical bar.
    list = CreateWindowEx(
        0, WC_LISTVIEW, "",
        WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 10, 10,
        380, 280, m_hWnd, kListId);
    if (list == nullptr)
      return false;
    ListView_SetExtendedListViewStyle(list, ex);
    const char* titles[] = {"Address", "MAC", "Model"};
    for (int i = 0; i < 3; ++i) {
      LVCOLUMN col;
      col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      col.fmt = LVCFMT_LEFT;
      col.cx = 100;
      col.pszText = const_cast<char*>(titles[i]);
      ListView_InsertColumn(list, i, &col);
    }
    // An owner-data list stores no texts, just this count; the cell texts come from OnNotify on
    // request.
    ListView_SetItemCount(list, count);
    return true;
  }
  // Returns copies in order of arrival, so the result stays valid when notes is cleared or grows.
  std::vector<Note> Of(UINT code) const {
    std::vector<Note> out;
    for (const Note& n : notes) {
      if (n.code == code)
        out.push_back(n);
    }
    return out;
  }

 protected:
  // The static map is built on the first call and shared by all hosts. It chains to Window's map,
  // so messages other than WM_NOTIFY keep their base handling.
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map =
        MessageMapOf<ListHost>(Window::GetMessageMap()).On(WM_NOTIFY, &ListHost::OnNotify).Build();
    return &map;
  }

 private:
  // Each notification struct starts with an NMHDR, so the code is read first and lp is then cast
  // to the struct that belongs to it. The return value is part of the protocol: a row index for
  // LVN_ODFINDITEM, TRUE to refuse a header operation, drawing flags for custom draw.
  LRESULT OnNotify(WPARAM, LPARAM lp) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    switch (hdr->code) {
      case LVN_GETDISPINFO: {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(lp);
        // Repeated requests are kept, which lets a test detect a cell that was asked for twice.
        asked.emplace_back(di->item.iItem, di->item.iSubItem);
        const std::string t =
            "r" + std::to_string(di->item.iItem) + "c" + std::to_string(di->item.iSubItem);
        // The text goes into the buffer the list supplies, cut at cchTextMax. It names its cell:
        // item 1500, sub-item 2 gives "r1500c2".
        std::strncpy(di->item.pszText, t.c_str(), static_cast<std::size_t>(di->item.cchTextMax));
        return 0;
      }
      case NM_CUSTOMDRAW:
        return OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lp));
      case LVN_ODFINDITEM:
        find_text = reinterpret_cast<NMLVFINDITEM*>(lp)->lvfi.psz;
        notes.push_back(Note{hdr->code, find_answer, 0});
        return find_answer;
      case NM_CLICK:
      case NM_DBLCLK:
      case NM_RCLICK: {
        auto* a = reinterpret_cast<NMITEMACTIVATE*>(lp);
        notes.push_back(Note{hdr->code, a->iItem, a->iSubItem});
        return 0;
      }
      case LVN_ITEMCHANGED:
      case LVN_COLUMNCLICK: {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(lp);
        notes.push_back(Note{hdr->code, nm->iItem, nm->iSubItem});
        return 0;
      }
      case HDN_BEGINTRACK:
      case HDN_BEGINDRAG:
      case HDN_ENDDRAG:
      case HDN_ITEMCLICK: {
        auto* nm = reinterpret_cast<NMHEADER*>(lp);
        // For HDN_ENDDRAG iOrder is the display position being offered. Without an item struct -1
        // is recorded.
        notes.push_back(Note{hdr->code, nm->iItem, nm->pitem != nullptr ? nm->pitem->iOrder : -1});
        if (hdr->code == HDN_BEGINTRACK)
          return refuse_track ? TRUE : FALSE;
        if (hdr->code == HDN_ENDDRAG) {
          // The notification carries no point, so the drop place is taken from the cursor and
          // converted to header coordinates before the hit test.
          POINT pt{};
          GetCursorPos(&pt);
          win::ScreenToClient(hdr->hwndFrom, &pt);
          HDHITTESTINFO hit;
          hit.pt = pt;
          Header_HitTest(hdr->hwndFrom, &hit);
          drop_hit_flags = hit.flags;
          return refuse_drop ? TRUE : FALSE;
        }
        return FALSE;
      }
      default:
        notes.push_back(Note{hdr->code, -1, -1});
        return 0;
    }
  }
  // Each stage is delivered because the one before asked for it: CDDS_PREPAINT asks for the items,
  // CDDS_ITEMPREPAINT sets the background and asks for the post-paint call. Dropping either return
  // flag silently ends the chain, and the later colours never appear.
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW* cd) {
    if (!colour_rows)
      return CDRF_DODEFAULT;
    switch (cd->nmcd.dwDrawStage) {
      case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
      case CDDS_ITEMPREPAINT:
        cd->clrTextBk = (cd->nmcd.dwItemSpec % 2 == 0) ? kEven : kOdd;
        return CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPOSTPAINT:
        // dwItemSpec is unsigned, so it is cast to int to compare properly with the -1 that means
        // no row.
        if (static_cast<int>(cd->nmcd.dwItemSpec) == post_paint_row)
          FillSolidRect(cd->nmcd.hdc, &cd->nmcd.rc, kPost);
        return CDRF_DODEFAULT;
      default:
        return CDRF_DODEFAULT;
    }
  }
};

// Widget point (the list widget covers the whole window) of a client point of hwnd.
QPoint At(HWND hwnd, int x, int y) {
  // Goes through screen coordinates because the widget's origin is the window corner while client
  // points start inside the border. With a 1-pixel border, client (0, 0) becomes widget (1, 1).
  RECT w{};
  GetWindowRect(hwnd, &w);
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return QPoint(p.x - w.left, p.y - w.top);
}

// The row's full bounds in the list's client coordinates. They depend on the current scroll
// position, so fetch them again after scrolling.
RECT RowRect(HWND list, int item) {
  RECT r{};
  ListView_GetItemRect(list, item, &r, LVIR_BOUNDS);
  return r;
}

// A point at the row's mid height, in widget coordinates ready for QTest. The default x of 150
// lies in the second column, which spans 100 to 200.
QPoint RowPoint(HWND list, int item, int x = 150) {
  const RECT r = RowRect(list, item);
  return At(list, x, (r.top + r.bottom) / 2);
}

// Starting from -1 includes row 0 in the search. Each call continues after the row just found, so
// the result is ascending and the loop ends at -1.
std::vector<int> Selected(HWND list) {
  std::vector<int> out;
  for (int i = ListView_GetNextItem(list, -1, LVNI_SELECTED); i >= 0;
       i = ListView_GetNextItem(list, i, LVNI_SELECTED)) {
    out.push_back(i);
  }
  return out;
}

// The element at place p is the index of the column shown there: {1, 2, 0} means column 0 is
// displayed last. The size 3 matches the columns Make inserts.
std::vector<int> OrderOf(HWND list) {
  std::vector<int> order(3);
  ListView_GetColumnOrderArray(list, 3, order.data());
  return order;
}

TEST(ListView, AsksTextsOnlyForTheVisibleCells) {
  ListHost host;
  ASSERT_TRUE(host.Make(3000));
  // This first painting absorbs the initial text requests, so that the count below belongs to a
  // single full repaint.
  RenderWindow(host.m_hWnd);
  host.asked.clear();
  InvalidateRect(host.list, nullptr, true);
  RenderWindow(host.m_hWnd);

  RECT client{};
  GetClientRect(host.list, &client);
  const int per = ListView_GetCountPerPage(host.list);
  const int top = ListView_GetTopIndex(host.list);
  const RECT last = RowRect(host.list, top + per);
  // The count per page covers whole rows. The row after them is also painted when its top lies
  // above the client's bottom edge, so it adds one.
  const int rows = per + (last.top < client.bottom ? 1 : 0);
  EXPECT_EQ(static_cast<std::size_t>(rows * 3), host.asked.size());
  std::set<std::pair<int, int>> distinct(host.asked.begin(), host.asked.end());
  // Equal sizes prove that no cell was asked for twice in one painting.
  EXPECT_EQ(host.asked.size(), distinct.size());
  for (const auto& [item, sub] : host.asked) {
    EXPECT_GE(item, top);
    EXPECT_LT(item, top + rows);
    EXPECT_LT(sub, 3);
  }

  // Further down the texts of the rows then in view are asked, and still only those.
  SendMessage(host.list, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1500), 0);
  host.asked.clear();
  RenderWindow(host.m_hWnd);
  EXPECT_EQ(1500, ListView_GetTopIndex(host.list));
  EXPECT_EQ(static_cast<std::size_t>(rows * 3), host.asked.size());
  for (const auto& cell : host.asked)
    EXPECT_GE(cell.first, 1500);
}

// One continuous session: each step starts from the selection, focus and anchor the previous one
// left, so steps can't be reordered or removed without changing later expectations.
TEST(ListView, ClicksAndKeysSelectAndNotifyWithTheItem) {
  ListHost host;
  ASSERT_TRUE(host.Make(3000));
  RenderWindow(host.m_hWnd);
  QWidget* w = WidgetOf(host.list);

  QTest::mouseClick(w, Qt::LeftButton, {}, RowPoint(host.list, 2));
  EXPECT_EQ(std::vector<int>{2}, Selected(host.list));
  // The mask 0xFF makes the comparison strict: no other state bit in the low byte may be set.
  EXPECT_EQ(LVIS_SELECTED | LVIS_FOCUSED, ListView_GetItemState(host.list, 2, 0xFF));
  ASSERT_EQ(1u, host.Of(NM_CLICK).size());
  EXPECT_EQ(2, host.Of(NM_CLICK)[0].item);
  EXPECT_FALSE(host.Of(LVN_ITEMCHANGED).empty());
  EXPECT_EQ(GetFocus(), host.list);

  // Besides adding row 4, the Ctrl click moves the anchor there. That is why the Shift click on 6
  // selects 4 to 6 and drops row 2.
  QTest::mouseClick(w, Qt::LeftButton, Qt::ControlModifier, RowPoint(host.list, 4));
  EXPECT_EQ((std::vector<int>{2, 4}), Selected(host.list));
  QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, RowPoint(host.list, 6));
  EXPECT_EQ((std::vector<int>{4, 5, 6}), Selected(host.list));
  QTest::mouseClick(w, Qt::LeftButton, Qt::ControlModifier, RowPoint(host.list, 5));
  EXPECT_EQ((std::vector<int>{4, 6}), Selected(host.list));

  // Right click on an unselected row: that row alone, before NM_RCLICK.
  host.notes.clear();
  QTest::mouseClick(w, Qt::RightButton, {}, RowPoint(host.list, 8));
  EXPECT_EQ(std::vector<int>{8}, Selected(host.list));
  ASSERT_EQ(1u, host.Of(NM_RCLICK).size());
  EXPECT_EQ(8, host.Of(NM_RCLICK)[0].item);
  // Right click on a row of the selection keeps the selection.
  QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, RowPoint(host.list, 10));
  // The earlier right click made row 8 the anchor, so the Shift click selected 8 to 10, and row 9
  // lies inside that range.
  QTest::mouseClick(w, Qt::RightButton, {}, RowPoint(host.list, 9));
  EXPECT_EQ((std::vector<int>{8, 9, 10}), Selected(host.list));

  // Empty space right of the columns: item -1 and the selection cleared.
  host.notes.clear();
  // x = 330 is past the columns' right edge at 300 but still left of the vertical bar.
  QTest::mouseClick(w, Qt::LeftButton, {}, RowPoint(host.list, 3, 330));
  ASSERT_EQ(1u, host.Of(NM_CLICK).size());
  EXPECT_EQ(-1, host.Of(NM_CLICK)[0].item);
  EXPECT_TRUE(Selected(host.list).empty());

  host.notes.clear();
  // x = 250 falls in the third column, hence sub-item 2. Row 5 also takes the focus, which is
  // where the Down key below starts.
  QTest::mouseDClick(w, Qt::LeftButton, {}, RowPoint(host.list, 5, 250));
  ASSERT_EQ(1u, host.Of(NM_DBLCLK).size());
  EXPECT_EQ(5, host.Of(NM_DBLCLK)[0].item);
  EXPECT_EQ(2, host.Of(NM_DBLCLK)[0].sub);

  // Keys move the focus and the selection; Shift extends from the anchor.
  QTest::keyClick(w, Qt::Key_Down);
  EXPECT_EQ(std::vector<int>{6}, Selected(host.list));
  QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ((std::vector<int>{6, 7, 8}), Selected(host.list));
  QTest::keyClick(w, Qt::Key_End);
  EXPECT_EQ(std::vector<int>{2999}, Selected(host.list));
  EXPECT_EQ(3000 - ListView_GetCountPerPage(host.list), ListView_GetTopIndex(host.list));
  QTest::keyClick(w, Qt::Key_Home);
  EXPECT_EQ(0, ListView_GetTopIndex(host.list));
  const int per = ListView_GetCountPerPage(host.list);
  // From row 0 the first PageDown goes to the last whole row in view, and the next moves a page
  // less one row further. With 12 rows per page that gives 11, then 22.
  QTest::keyClick(w, Qt::Key_PageDown);
  EXPECT_EQ(std::vector<int>{per - 1}, Selected(host.list));
  QTest::keyClick(w, Qt::Key_PageDown);
  EXPECT_EQ(std::vector<int>{2 * per - 2}, Selected(host.list));

  // Typing asks the parent to find the row.
  host.find_answer = 42;
  // The unshifted key reaches the parent as the search text "a", and the row it answers is both
  // selected and focused.
  QTest::keyClick(w, Qt::Key_A);
  EXPECT_EQ("a", host.find_text);
  EXPECT_EQ(std::vector<int>{42}, Selected(host.list));
  EXPECT_EQ(LVIS_FOCUSED, ListView_GetItemState(host.list, 42, LVIS_FOCUSED));
}

// A WM_RBUTTONDOWN handler that runs the default first sees the row under the mouse selected.
WNDPROC g_list_proc = nullptr;
// A window procedure is a plain function with no place for test data, so the result travels
// through a global. It stays -1 until a row is found selected.
int g_selected_after_default = -1;
// Passes all messages on. For WM_RBUTTONDOWN it reads the selection after the default has returned
// but before the rest of the click is handled, a moment the test can't observe from outside.
LRESULT RightClickProbe(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_RBUTTONDOWN) {
    const LRESULT r = CallWindowProc(g_list_proc, h, msg, wp, lp);
    g_selected_after_default = ListView_GetNextItem(h, -1, LVNI_SELECTED);
    return r;
  }
  return CallWindowProc(g_list_proc, h, msg, wp, lp);
}

TEST(ListView, RightButtonDefaultSelectsTheRowFirst) {
  ListHost host;
  ASSERT_TRUE(host.Make(50));
  RenderWindow(host.m_hWnd);
  // The probe forwards through g_list_proc, so the previous procedure must be stored before the
  // click is sent.
  g_list_proc = SetWindowProc(host.list, &RightClickProbe);
  QTest::mouseClick(WidgetOf(host.list), Qt::RightButton, {}, RowPoint(host.list, 7));
  EXPECT_EQ(7, g_selected_after_default);
  // Restores the procedure while the list still exists, so its teardown messages don't pass
  // through the probe.
  SetWindowProc(host.list, g_list_proc);
}

TEST(ListView, CustomDrawColoursReachThePixels) {
  ListHost host;
  ASSERT_TRUE(host.Make(100));
  host.colour_rows = true;
  host.post_paint_row = 3;
  const QImage img = RenderWindow(host.m_hWnd);
  // The image shows the host window while RowPoint is relative to the list. The difference between
  // the two window origins shifts one to the other.
  RECT w{};
  GetWindowRect(host.list, &w);
  RECT hostw{};
  GetWindowRect(host.m_hWnd, &hostw);
  auto pixel = [&](int item) {
    // A point of the row with no text: near the right end of the third column.
    const QPoint p =
        RowPoint(host.list, item, 295) + QPoint(w.left - hostw.left, w.top - hostw.top);
    return Opaque(img.pixel(p));
  };
  EXPECT_EQ(Rgb(kEven), pixel(0));
  EXPECT_EQ(Rgb(kOdd), pixel(1));
  EXPECT_EQ(Rgb(kEven), pixel(2));
  // Row 3 is odd and first gets kOdd as its background, so finding kPost shows that the post-paint
  // fill came last.
  EXPECT_EQ(Rgb(kPost), pixel(3));
  lorvane::test::SaveSnapshot("list_view_custom_draw", img);
}

TEST(ListView, DividerDragResizesUnlessBeginTrackIsRefused) {
  ListHost host;
  ASSERT_TRUE(host.Make(20));
  RenderWindow(host.m_hWnd);
  const HWND header = ListView_GetHeader(host.list);
  QWidget* hw = WidgetOf(header);
  ASSERT_NE(nullptr, hw);
  RECT r{};
  Header_GetItemRect(header, 0, &r);
  const int y = r.Height() / 2;

  host.refuse_track = true;
  // The item's right edge at x = 100 is on its divider, so this press starts a resize and not a
  // reorder.
  QTest::mousePress(hw, Qt::LeftButton, {}, QPoint(r.right, y));
  QTest::mouseMove(hw, QPoint(r.right + 40, y));
  QTest::mouseRelease(hw, Qt::LeftButton, {}, QPoint(r.right + 40, y));
  EXPECT_EQ(100, ListView_GetColumnWidth(host.list, 0));
  EXPECT_EQ(1u, host.Of(HDN_BEGINTRACK).size());

  host.refuse_track = false;
  QTest::mousePress(hw, Qt::LeftButton, {}, QPoint(r.right, y));
  QTest::mouseMove(hw, QPoint(r.right + 20, y));
  QTest::mouseMove(hw, QPoint(r.right + 40, y));
  QTest::mouseRelease(hw, Qt::LeftButton, {}, QPoint(r.right + 40, y));
  // The width follows the total distance from the press, 100 + 40, and not the sum of the two
  // moves, which would give 160.
  EXPECT_EQ(140, ListView_GetColumnWidth(host.list, 0));
  // The list follows: column 1 now starts at 140.
  RECT cell{};
  ListView_GetSubItemRect(host.list, 0, 1, LVIR_BOUNDS, &cell);
  EXPECT_EQ(140, cell.left);
}

TEST(ListView, ItemDragReordersUnlessEndDragIsRefusedAndReportsBelow) {
  ListHost host;
  ASSERT_TRUE(host.Make(20));
  RenderWindow(host.m_hWnd);
  const HWND header = ListView_GetHeader(host.list);
  QWidget* hw = WidgetOf(header);
  RECT r{};
  Header_GetItemRect(header, 0, &r);
  const int y = r.Height() / 2;

  // Dropped below the header, right of the third column's middle: refused by the parent.
  host.refuse_drop = true;
  // The press is inside column 0, away from the dividers. The third column spans 200 to 300, so
  // releasing at 270 is past its middle and offers the last place.
  QTest::mousePress(hw, Qt::LeftButton, {}, QPoint(50, y));
  QTest::mouseMove(hw, QPoint(120, y));
  QTest::mouseMove(hw, QPoint(270, y + 40));
  QTest::mouseRelease(hw, Qt::LeftButton, {}, QPoint(270, y + 40));
  ASSERT_EQ(1u, host.Of(HDN_ENDDRAG).size());
  EXPECT_EQ(2, host.Of(HDN_ENDDRAG)[0].sub);  // the position offered
  EXPECT_EQ(HHT_BELOW, host.drop_hit_flags);
  EXPECT_EQ((std::vector<int>{0, 1, 2}), OrderOf(host.list));
  // A press that became a drag must not also count as a click on the item, even when the drop is
  // refused.
  EXPECT_TRUE(host.Of(HDN_ITEMCLICK).empty());

  host.refuse_drop = false;
  QTest::mousePress(hw, Qt::LeftButton, {}, QPoint(50, y));
  QTest::mouseMove(hw, QPoint(120, y));
  QTest::mouseMove(hw, QPoint(270, y));
  QTest::mouseRelease(hw, Qt::LeftButton, {}, QPoint(270, y));
  EXPECT_EQ((std::vector<int>{1, 2, 0}), OrderOf(host.list));
  ProcessEvents();
  // Painting follows the display order: column 0's cell is now the third.
  RECT cell{};
  // LVIR_LABEL is used because for sub-item 0 LVIR_BOUNDS describes the entire row. With two
  // 100-pixel columns now before it, the cell starts at 200.
  ListView_GetSubItemRect(host.list, 0, 0, LVIR_LABEL, &cell);
  EXPECT_EQ(200, cell.left);

  // A plain click is a column click.
  host.notes.clear();
  QTest::mouseClick(hw, Qt::LeftButton, {}, QPoint(150, y));
  ASSERT_EQ(1u, host.Of(LVN_COLUMNCLICK).size());
  // The order is now {1, 2, 0}, so x = 150 hits the second place, which holds column 2. The
  // notification reports the column index, not the place.
  EXPECT_EQ(2, host.Of(LVN_COLUMNCLICK)[0].sub);
}

TEST(ListView, WheelScrollRequestsAndThumbMoveTheTopRow) {
  ListHost host;
  ASSERT_TRUE(host.Make(3000));
  RenderWindow(host.m_hWnd);
  QWidget* w = WidgetOf(host.list);
  const QPoint p = RowPoint(host.list, 3);
  // An angle of -120 is one wheel notch towards the user, which moves the list down three rows.
  QWheelEvent down(p, w->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &down);
  EXPECT_EQ(3, ListView_GetTopIndex(host.list));

  const int per = ListView_GetCountPerPage(host.list);
  // Each case starts from the top row the previous one left, here 3 after the wheel: 4, 4 + per, 3
  // + per, 3, and so on. pos matters just for the two thumb codes.
  struct Case {
    UINT msg;
    int code;
    int pos;
    int top;
  } cases[] = {
      {WM_VSCROLL, SB_LINEDOWN, 0, 4},         {WM_VSCROLL, SB_PAGEDOWN, 0, 4 + per},
      {WM_VSCROLL, SB_LINEUP, 0, 3 + per},     {WM_VSCROLL, SB_PAGEUP, 0, 3},
      {WM_VSCROLL, SB_THUMBTRACK, 2000, 2000}, {WM_VSCROLL, SB_THUMBPOSITION, 100, 100},
      {WM_VSCROLL, SB_BOTTOM, 0, 3000 - per},  {WM_VSCROLL, SB_TOP, 0, 0},
  };
  for (const Case& c : cases) {
    SendMessage(host.list, c.msg, MAKEWPARAM(c.code, c.pos), 0);
    EXPECT_EQ(c.top, ListView_GetTopIndex(host.list)) << "code " << c.code;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(host.list, SB_VERT, &si);
    EXPECT_EQ(c.top, si.nPos);
    // nMax is the index of the last row, inclusive. With nPage = per the highest position is 2999
    // - per + 1, the same 3000 - per that SB_BOTTOM reaches.
    EXPECT_EQ(2999, si.nMax);
    EXPECT_EQ(static_cast<UINT>(per), si.nPage);
  }
  // LVM_SCROLL by an item's position brings that item under the header.
  POINT pos{};
  ListView_GetItemPosition(host.list, 250, &pos);
  RECT hr{};
  GetClientRect(ListView_GetHeader(host.list), &hr);
  // The scroll amount is a distance in pixels. An item's position counts from the client's top,
  // header included, so the header's height is subtracted. The list stands at row 0 here after
  // SB_TOP.
  ListView_Scroll(host.list, 0, pos.y - hr.bottom);
  EXPECT_EQ(250, ListView_GetTopIndex(host.list));

  // Horizontal: columns wider than the client scroll by pixels, the header with them.
  ListView_SetColumnWidth(host.list, 2, 400);
  // The columns now total 100 + 100 + 400 = 600 pixels, more than the client's width.
  ASSERT_TRUE(GetWindowLong(host.list, GWL_STYLE) & WS_HSCROLL);
  SendMessage(host.list, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 120), 0);
  RECT cell{};
  ListView_GetSubItemRect(host.list, 250, 1, LVIR_BOUNDS, &cell);
  EXPECT_EQ(100 - 120, cell.left);
  RECT hw{};
  GetWindowRect(ListView_GetHeader(host.list), &hw);
  POINT origin{0, 0};
  ClientToScreen(host.list, &origin);
  // The header window itself is moved 120 pixels left of the list's client origin, which keeps its
  // items above their columns.
  EXPECT_EQ(origin.x - 120, hw.left);
}

TEST(ListView, ScrollBarsComeAndGoWithTheContent) {
  ListHost host;
  ASSERT_TRUE(host.Make(0));
  RECT full{};
  GetClientRect(host.list, &full);
  EXPECT_FALSE(GetWindowLong(host.list, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
  // Measured with no bars present, so exactly this many rows fit and one more is the smallest
  // count that needs the vertical bar.
  const int per = ListView_GetCountPerPage(host.list);
  ListView_SetItemCount(host.list, per);
  EXPECT_FALSE(GetWindowLong(host.list, GWL_STYLE) & WS_VSCROLL);
  ListView_SetItemCount(host.list, per + 1);
  EXPECT_TRUE(GetWindowLong(host.list, GWL_STYLE) & WS_VSCROLL);
  RECT now{};
  GetClientRect(host.list, &now);
  EXPECT_EQ(full.right - GetSystemMetrics(SM_CXVSCROLL), now.right);
  ListView_SetItemCount(host.list, per);
  EXPECT_FALSE(GetWindowLong(host.list, GWL_STYLE) & WS_VSCROLL);

  // The columns become 500 pixels wide against a client of 378. The row count is still the exact
  // fit from above.
  ListView_SetColumnWidth(host.list, 0, 300);
  EXPECT_TRUE(GetWindowLong(host.list, GWL_STYLE) & WS_HSCROLL);
  // The horizontal bar takes a row's room: now the rows need the vertical bar too.
  EXPECT_TRUE(GetWindowLong(host.list, GWL_STYLE) & WS_VSCROLL);
  ListView_SetColumnWidth(host.list, 0, 100);
  EXPECT_FALSE(GetWindowLong(host.list, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));

  // The plain bars the layer draws when nobody else does: a track that is not the rows.
  ListView_SetItemCount(host.list, 500);
  const QImage img = RenderWindow(host.list);
  RECT wr{};
  GetWindowRect(host.list, &wr);
  // The image covers the whole window, so x steps back over the 1-pixel border and then half the
  // bar's width to hit its middle.
  const int bar_x = wr.Width() - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
  EXPECT_NE(Opaque(img.pixel(bar_x, wr.Height() / 2)), Rgb(GetSysColor(COLOR_WINDOW)));
}

// A replaced procedure that takes the scroll-bar space itself, as the skinned bars do: the
// default calculation runs without the bars, then 20 pixels are reserved and painted magenta.
WNDPROC g_before_skin = nullptr;
// Set while SkinLikeProc changes the style itself. The style messages caused by that are
// swallowed, so the list doesn't react to a change that is undone at once.
bool g_self_change = false;
constexpr int kSkinBar = 20;
LRESULT SkinLikeProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if ((msg == WM_STYLECHANGING || msg == WM_STYLECHANGED) && g_self_change)
    return 0;
  if (msg == WM_NCCALCSIZE) {
    // The full style is kept for two uses: restoring the bar bits after the default calculation,
    // and deciding whether to reserve the strip.
    const auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    g_self_change = true;
    SetWindowLong(h, GWL_STYLE, static_cast<LPARAM>(style & ~(WS_VSCROLL | WS_HSCROLL)));
    const LRESULT r = CallWindowProc(g_before_skin, h, msg, wp, lp);
    SetWindowLong(h, GWL_STYLE, static_cast<LPARAM>(style));
    g_self_change = false;
    // For WM_NCCALCSIZE lp points to the rectangle that the default has just turned into the
    // client area; shrinking it here takes the strip away from the client.
    auto* rc = reinterpret_cast<RECT*>(lp);
    if (style & WS_VSCROLL)
      rc->right -= kSkinBar;
    return r;
  }
  if (msg == WM_NCPAINT) {
    // The default paints first, so anything it draws in the strip is covered by the magenta fill.
    const LRESULT r = CallWindowProc(g_before_skin, h, msg, wp, lp);
    if (GetWindowLong(h, GWL_STYLE) & WS_VSCROLL) {
      RECT wr{};
      GetWindowRect(h, &wr);
      HDC dc = GetWindowDC(h);
      // A window DC has its origin at the window's corner, so these are window coordinates inside
      // the 1-pixel border. For a width of 380 the strip runs from 359 up to, but not including,
      // 379.
      RECT bar{wr.Width() - 1 - kSkinBar, 1, wr.Width() - 1, wr.Height() - 1};
      FillSolidRect(dc, &bar, RGB(255, 0, 255));
      ReleaseDC(h, dc);
    }
    return r;
  }
  return CallWindowProc(g_before_skin, h, msg, wp, lp);
}

TEST(ListView, AReplacedProcedureTakesTheScrollBarSpace) {
  ListHost host;
  ASSERT_TRUE(host.Make(10));
  g_before_skin = SetWindowProc(host.list, &SkinLikeProc);
  // Nothing moves or resizes; SWP_FRAMECHANGED makes the list recalculate its client area through
  // the new procedure.
  SetWindowPos(host.list, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  ListView_SetItemCount(host.list, 1000);
  ASSERT_TRUE(GetWindowLong(host.list, GWL_STYLE) & WS_VSCROLL);
  RECT wr{};
  GetWindowRect(host.list, &wr);
  RECT client{};
  GetClientRect(host.list, &client);
  EXPECT_EQ(wr.Width() - 2 - kSkinBar, client.right);  // a 1-pixel border on each side
  // The client is 380 - 2 - 20 = 358 wide, so the 300 pixels of columns still fit.
  EXPECT_FALSE(GetWindowLong(host.list, GWL_STYLE) & WS_HSCROLL);

  host.colour_rows = true;
  const QImage img = RenderWindow(host.list);
  // Samples the strip's first and last pixel columns, 359 and 378, at several heights below the
  // header.
  for (int y = 30; y < wr.Height() - 2; y += 7) {
    EXPECT_EQ(qRgb(255, 0, 255), Opaque(img.pixel(wr.Width() - 1 - kSkinBar, y))) << y;
    EXPECT_EQ(qRgb(255, 0, 255), Opaque(img.pixel(wr.Width() - 2, y))) << y;
  }
  // The list paints its rows and background up to the bar and not into it.
  const RECT row = RowRect(host.list, 1);
  const QPoint in_row = At(host.list, 290, row.top + 2);
  EXPECT_EQ(Rgb(kOdd), Opaque(img.pixel(in_row)));
  // The client's last pixel is right of the columns, so it shows the list's own background and not
  // the row colour set by custom draw.
  const QPoint last = At(host.list, client.right - 1, row.top + 2);
  EXPECT_EQ(Rgb(ListView_GetBkColor(host.list)), Opaque(img.pixel(last)));
  SetWindowProc(host.list, g_before_skin);
}

TEST(ListView, Snapshots) {
  ListHost host;
  ASSERT_TRUE(host.Make(3000));
  lorvane::test::SaveSnapshot("list_view_plain", RenderWindow(host.m_hWnd));
  SendMessage(host.list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1490), 0);
  SetFocus(host.list);
  // The two rows differ on purpose: 1492 is selected and focused, 1493 just selected, so the
  // snapshot shows both looks.
  ListView_SetItemState(host.list, 1492, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemState(host.list, 1493, LVIS_SELECTED, LVIS_SELECTED);
  const QImage img = RenderWindow(host.m_hWnd);
  lorvane::test::SaveSnapshot("list_view_middle_selection", img);
  // Both rows were already in view, and changing their states must not scroll the list.
  EXPECT_EQ(1490, ListView_GetTopIndex(host.list));
}

}  // namespace

namespace {

using namespace win;

TEST(ListView, PlainBarsScrollByArrowPageAndThumb) {
  ListHost host;
  ASSERT_TRUE(host.Make(1000));
  RenderWindow(host.m_hWnd);
  QWidget* w = WidgetOf(host.list);
  RECT wr{};
  GetWindowRect(host.list, &wr);
  const int x = wr.Width() - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;  // inside the 1-pixel border
  // Down arrow: one row. Track below the thumb: a page.
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, wr.Height() - 8));
  EXPECT_EQ(1, ListView_GetTopIndex(host.list));
  EXPECT_EQ(1, GetScrollPos(host.list, SB_VERT));
  const int per = ListView_GetCountPerPage(host.list);
  // 40 pixels above the bottom is clear of the arrow button, and with the thumb still near the top
  // it lies in the track below it.
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, wr.Height() - 40));
  EXPECT_EQ(1 + per, ListView_GetTopIndex(host.list));
  // The thumb dragged to the middle of the track shows the middle rows.
  SendMessage(host.list, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  RenderWindow(host.m_hWnd);
  // Counted from the window's top: 1 pixel of border, 17 of arrow button, then 2 into the thumb,
  // which starts there at row 0.
  const int thumb_y = 1 + 17 + 2;
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(x, thumb_y));
  QTest::mouseMove(w, QPoint(x, thumb_y + 50));
  QTest::mouseMove(w, QPoint(x, thumb_y + (wr.Height() - 2 - 34 - 8) / 2));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(x, thumb_y + (wr.Height() - 2 - 34 - 8) / 2));
  // The window is 280 high, so the drag covers (280 - 2 - 34 - 8) / 2 = 118 pixels, about half the
  // thumb's travel. One pixel stands for several of the 1000 rows, hence the wide range around
  // 500.
  const int top = ListView_GetTopIndex(host.list);
  EXPECT_GT(top, 400);
  EXPECT_LT(top, 600);
  // Clicks on the bar are not clicks on the rows.
  EXPECT_TRUE(host.Of(NM_CLICK).empty());
}

// A small image list taller than the text sets the row height exactly: the device list installs
// a 1 x 20 list for 20-pixel rows (they were 21: a pixel was added below the image too). A
// shorter one leaves the text's height and its one pixel of spacing.
TEST(ListView, SmallImageListSetsTheRowHeight) {
  ListHost host;
  ASSERT_TRUE(host.Make(10));
  // Taken before any image list is set, as the reference for the text's own height. It must be
  // under 20, or the second image list would not be the taller one.
  const int text_row = RowRect(host.list, 0).Height();
  ASSERT_LT(text_row, 20);
  HIMAGELIST shorter = ImageList_Create(1, text_row - 2, ILC_COLOR24 | ILC_MASK, 5, 5);
  ListView_SetImageList(host.list, shorter, LVSIL_SMALL);
  EXPECT_EQ(text_row, RowRect(host.list, 0).Height());
  HIMAGELIST images = ImageList_Create(1, 20, ILC_COLOR24 | ILC_MASK, 5, 5);
  ListView_SetImageList(host.list, images, LVSIL_SMALL);
  const RECT r0 = RowRect(host.list, 0);
  const RECT r1 = RowRect(host.list, 1);
  EXPECT_EQ(20, r0.Height());
  // Adjoining rows share an edge, so no spacing is left between them.
  EXPECT_EQ(r0.bottom, r1.top);
  // The first column's label starts after the one-pixel image.
  RECT label{};
  ListView_GetSubItemRect(host.list, 0, 0, LVIR_LABEL, &label);
  EXPECT_EQ(1, label.left);
  // The list still refers to the image lists, so it is destroyed before them.
  DestroyWindow(host.list);
  ImageList_Destroy(images);
  ImageList_Destroy(shorter);
}

}  // namespace

namespace {

using namespace win;

TEST(Header, ImagesShowAndTheHotItemLightsUp) {
  ListHost host;
  ASSERT_TRUE(host.Make(5));
  const HWND header = ListView_GetHeader(host.list);
  // An 11 x 18 image of pure red as image 0, shown right of the second item's text.
  std::vector<std::uint32_t> red(11 * 18, 0xFFFF0000u);
  HBITMAP bmp = CreateBitmap(11, 18, 1, 32, red.data());
  HIMAGELIST images = ImageList_Create(11, 18, ILC_COLOR32 | ILC_MASK, 0, 2);
  // The mask colour is magenta and the bitmap is pure red, so no pixel becomes transparent.
  ImageList_AddMasked(images, bmp, RGB(255, 0, 255));
  Header_SetImageList(header, images);
  HDITEM it;
  // Just the format and image fields are marked valid, so the item keeps its title and width.
  it.mask = HDI_FORMAT | HDI_IMAGE;
  it.fmt = HDF_STRING | HDF_LEFT | HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
  it.iImage = 0;
  Header_SetItem(header, 1, &it);
  RECT r1{};
  Header_GetItemRect(header, 1, &r1);
  QImage img = RenderWindow(header);
  // Eleven pixels in from the right edge, at mid height, falls inside the image, which is drawn at
  // the right end of the item.
  EXPECT_EQ(qRgb(255, 0, 0), lorvane::test::Opaque(img.pixel(r1.right - 6 - 5, r1.Height() / 2)));
  // A corner point away from text and image, so it shows the item's bare background for comparison
  // with the hot state.
  const QRgb normal = lorvane::test::Opaque(img.pixel(r1.left + 3, 2));

  // A plain move event (no button), as the desktop sends while the mouse passes over.
  QWidget* hw = WidgetOf(header);
  const QPoint at(r1.left + 30, r1.Height() / 2);
  QMouseEvent move(QEvent::MouseMove, at, hw->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(hw, &move);
  img = RenderWindow(header);
  EXPECT_NE(normal, lorvane::test::Opaque(img.pixel(r1.left + 3, 2)));
  RECT r0{};
  Header_GetItemRect(header, 0, &r0);
  // The neighbouring item keeps its normal background, so the highlight belongs to the item under
  // the mouse and not to the whole header.
  EXPECT_EQ(normal, lorvane::test::Opaque(img.pixel(r0.left + 3, 2)));
  lorvane::test::SaveSnapshot("header_image_hot", img);
  DestroyWindow(host.list);
  ImageList_Destroy(images);
  DeleteObject(bmp);
}

}  // namespace
