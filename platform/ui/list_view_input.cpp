// Mouse, keys, scroll requests and the wheel of the list view: selection by click, Ctrl and
// Shift clicks and keys, the click notifications with the item under the mouse, typed search
// through LVN_ODFINDITEM, and scrolling by every SB_ code.
#include <algorithm>

#include "platform/ui/commctrl.h"
#include "platform/ui/detail/list_view_state.h"

namespace win::detail {
namespace {

// Turns mouse, key and scroll messages into selection changes and scroll positions. Clicks, arrow
// keys and typed search share one path: find the row, change s->sel, pass the changes to
// ListSendItemChanges, then bring the row into view. A left click spans several messages, and the
// click_ fields carry it from button down to button up. Scrolling counts rows vertically and
// pixels horizontally. Since notifications run the parent's code, the state is fetched again
// before it is used after one.
UINT KeyFlags(WPARAM mk) {
  return ((mk & MK_CONTROL) ? LVKF_CONTROL : 0) | ((mk & MK_SHIFT) ? LVKF_SHIFT : 0) |
         (GetKeyState(VK_MENU) < 0 ? LVKF_ALT : 0);
}

// The parent may destroy the list while handling this, so callers do nothing with the state
// afterwards.
void Activate(HWND hwnd, UINT code, int item, int sub, POINT pt, WPARAM mk) {
  NMITEMACTIVATE nm;
  nm.iItem = item;
  nm.iSubItem = sub;
  nm.ptAction = pt;
  nm.uKeyFlags = KeyFlags(mk);
  ListNotify(hwnd, code, &nm.hdr);
}

// Item and sub-item under a client point (the item -1 on empty space).
int ItemUnder(HWND hwnd, POINT pt, int* sub) {
  LVHITTESTINFO info;
  info.pt = pt;
  // Two tests are needed: the first applies the full-row rule to the item, the second names the
  // column for any cell. Without full-row select, a click in column 2 gives item -1 but sub-item
  // 2.
  const int item = ListHitTest(hwnd, &info, false);
  LVHITTESTINFO subinfo;
  subinfo.pt = pt;
  ListHitTest(hwnd, &subinfo, true);
  *sub = subinfo.iSubItem;
  return item;
}

// At least 1, so that paging still moves in a window too low for a whole row.
int PerPage(HWND hwnd, const ListState* s) {
  return std::max(1, s->Rows(s->sel.Count()).PerPage(ListClientSize(hwnd).cy));
}

}  // namespace

LRESULT ListMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return 0;
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      // Taking the focus notifies the parent, which is why the state is looked up again before the
      // hit test.
      if (GetFocus() != hwnd)
        SetFocus(hwnd);
      if ((s = ListOf(hwnd)) == nullptr)
        return 0;
      int sub = 0;
      const int item = ItemUnder(hwnd, pt, &sub);
      const auto changes =
          msg == WM_RBUTTONDOWN
              ? (item >= 0 ? s->sel.RightClick(item) : s->sel.Click(-1, false, false))
              : s->sel.Click(item, (wp & MK_CONTROL) != 0, (wp & MK_SHIFT) != 0);
      ListSendItemChanges(hwnd, changes);
      // A clicked row that is partly visible is left where it is; keys and search pass false to
      // bring the row fully into view.
      if (item >= 0)
        ListEnsureVisible(hwnd, item, true);
      if ((s = ListOf(hwnd)) == nullptr)
        return 0;
      if (msg == WM_LBUTTONDOWN) {
        // NM_CLICK follows when the button comes up.
        s->click_item = item;
        s->click_sub = sub;
        s->click_pending = true;
        // With the capture, the button-up arrives here even if the mouse has left the list.
        SetCapture(hwnd);
      } else if (msg == WM_LBUTTONDBLCLK) {
        // Cleared so that the button-up ending a double click does not send NM_CLICK as well.
        s->click_pending = false;
        Activate(hwnd, NM_DBLCLK, item, sub, pt, wp);
      } else {
        Activate(hwnd, NM_RCLICK, item, sub, pt, wp);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      // The flag is copied before the capture is released, because the release raises
      // WM_CAPTURECHANGED, which can clear it. NM_CLICK then reports the item from the press with
      // the point of the release.
      const bool pending = s->click_pending;
      s->click_pending = false;
      if (GetCapture() == hwnd)
        ReleaseCapture();
      if ((s = ListOf(hwnd)) != nullptr && pending)
        Activate(hwnd, NM_CLICK, s->click_item, s->click_sub, pt, wp);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != hwnd)
        s->click_pending = false;
      return 0;
    default:
      return 0;
  }
}

LRESULT ListKeyDown(HWND hwnd, WPARAM wp, LPARAM) {
  NMLVKEYDOWN kd;
  kd.wVKey = static_cast<WORD>(wp);
  ListNotify(hwnd, LVN_KEYDOWN, &kd.hdr);
  ListState* s = ListOf(hwnd);
  if (s == nullptr || s->sel.Count() == 0)
    return 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const int count = s->sel.Count();
  const int focus = s->sel.Focus();
  const int per = PerPage(hwnd, s);
  int target = -1;
  switch (static_cast<int>(wp)) {
    case VK_UP:
      target = focus < 0 ? 0 : focus - 1;
      break;
    case VK_DOWN:
      target = focus < 0 ? 0 : focus + 1;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    case VK_PRIOR:
      // First to the top of the page, then a page further.
      target = focus != s->top ? s->top : focus - per + 1;
      break;
    case VK_NEXT: {
      const int bottom = std::min(count - 1, s->top + per - 1);
      target = focus != bottom ? bottom : focus + per - 1;
      break;
    }
    case VK_SPACE:
      // Ctrl+Space toggles the focused row; Space alone selects it (Shift: from the mark).
      if (focus >= 0)
        ListSendItemChanges(hwnd, s->sel.Click(focus, ctrl, shift && !ctrl));
      return 0;
    default:
      return 0;
  }
  target = std::clamp(target, 0, count - 1);
  ListSendItemChanges(hwnd, s->sel.MoveTo(target, ctrl, shift));
  ListEnsureVisible(hwnd, target, false);
  return 0;
}

LRESULT ListChar(HWND hwnd, WPARAM wp, LPARAM) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || wp < 0x20 || wp == 0x7F || s->sel.Count() == 0)
    return 0;
  // Typed letters build a search text; a pause of a second starts a new one.
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps around to 0.
  if (now - s->search_time > 1000)
    s->search.clear();
  s->search_time = now;
  s->search.push_back(static_cast<char>(wp));
  // The parent gets a pointer to a local copy, which stays valid even if its handler destroys the
  // list or changes the search text.
  const std::string text = s->search;
  NMLVFINDITEM find;
  // The search begins below the focus and starts over at the top: focus 9 of 10 rows gives 0, and
  // so does no focus at all (-1).
  find.iStart = s->sel.Focus() + 1 >= s->sel.Count() ? 0 : s->sel.Focus() + 1;
  find.lvfi.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
  find.lvfi.psz = text.c_str();
  const auto found = static_cast<int>(ListNotify(hwnd, LVN_ODFINDITEM, &find.hdr));
  // The answer comes from the parent, so it is checked against the current count before it is used
  // as a row.
  if ((s = ListOf(hwnd)) == nullptr || found < 0 || found >= s->sel.Count())
    return 0;
  ListSendItemChanges(hwnd, s->sel.MoveTo(found, false, false));
  ListEnsureVisible(hwnd, found, false);
  return 0;
}

LRESULT ListScrollMessage(HWND hwnd, UINT msg, WPARAM wp) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return 0;
  const int code = LOWORD(wp);
  const bool vert = msg == WM_VSCROLL;
  const int bar = vert ? SB_VERT : SB_HORZ;
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(hwnd, bar, &si);
  const int pos = vert ? s->top : s->scroll_x;
  // A line is one row vertically but 10 pixels horizontally, matching the units of the two
  // positions. The next position is not limited here: a line up from 0 passes on -1.
  const int line = vert ? 1 : 10;
  const int page = vert ? PerPage(hwnd, s) : std::max(1, static_cast<int>(si.nPage));
  int next = pos;
  switch (code) {
    case SB_LINEUP:
      next = pos - line;
      break;
    case SB_LINEDOWN:
      next = pos + line;
      break;
    case SB_PAGEUP:
      next = pos - page;
      break;
    case SB_PAGEDOWN:
      next = pos + page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // Positions beyond 16 bits come from the track position of the scroll information.
      next = si.nMax > 0xFFFF ? si.nTrackPos : HIWORD(wp);
      break;
    case SB_TOP:
      next = 0;
      break;
    case SB_BOTTOM:
      next = si.nMax;
      break;
    default:
      return 0;
  }
  if (vert)
    ListScrollTo(hwnd, next, s->scroll_x);
  else
    ListScrollTo(hwnd, s->top, next);
  return 0;
}

LRESULT ListWheel(HWND hwnd, WPARAM wp) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return 0;
  // Three rows per notch (120), partial notches kept for the next turn.
  s->wheel_rest += static_cast<short>(HIWORD(wp));
  // A notch of 120 gives 3 rows. A turn of 50 gives 1 row and keeps 10; division truncates toward
  // zero, so -50 gives -1 and keeps -10. A positive turn moves toward the first row, hence the
  // subtraction from top.
  const int rows = s->wheel_rest / 40;
  s->wheel_rest -= rows * 40;
  if (rows != 0)
    ListScrollTo(hwnd, s->top - rows, s->scroll_x);
  return 0;
}

}  // namespace win::detail
