// The list view's scrolling and layout: which window scroll bars the content needs, their
// ranges and pages, the first row shown and the horizontal offset kept in range, scrolling to
// a place and bringing an item into view.
#include <algorithm>

#include "platform/ui/commctrl.h"
#include "platform/ui/detail/list_view_state.h"
#include "platform/ui/frame_logic.h"

namespace win::detail {
namespace {

void UpdateScrollInfo(HWND hwnd, ListState* s, SIZE client, int content_width) {
  const ListRows rows = s->Rows(s->sel.Count());
  SCROLLINFO v;
  v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  v.nMin = 0;
  // Scroll ranges include their maximum. With 100 items and 10 per page, nMax is 99 and the
  // furthest position is 99 - 10 + 1 = 90, the same limit MaxTop gives. The horizontal bar follows
  // the same rule in pixels.
  v.nMax = std::max(0, s->sel.Count() - 1);
  v.nPage = static_cast<UINT>(rows.PerPage(client.cy));
  v.nPos = s->top;
  SetScrollInfo(hwnd, SB_VERT, &v, true);
  SCROLLINFO h;
  h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  h.nMin = 0;
  h.nMax = std::max(0, content_width - 1);
  h.nPage = static_cast<UINT>(std::max<int>(0, client.cx));
  h.nPos = s->scroll_x;
  SetScrollInfo(hwnd, SB_HORZ, &h, true);
}

// Needs the final client size, because showing a bar shrinks the page and so raises the highest
// allowed top.
void Clamp(HWND hwnd, ListState* s, SIZE client, int content_width) {
  s->top = std::clamp(s->top, 0, s->Rows(s->sel.Count()).MaxTop(client.cy));
  s->scroll_x = std::clamp(s->scroll_x, 0, std::max(0, content_width - client.cx));
  (void)hwnd;
}

}  // namespace

void ListLayout(HWND hwnd) {
  ListState* s = ListOf(hwnd);
  Core* c = FindLive(hwnd);
  if (s == nullptr || c == nullptr || s->in_layout)
    return;
  // Changing the style and frame below can send messages that lead back here; the flag makes such
  // nested calls return at once.
  s->in_layout = true;
  SIZE client = ListClientSize(hwnd);
  PlaceHeader(hwnd, s, client);
  // Placing the header can run other window code, so both pointers are looked up again before use.
  if ((s = ListOf(hwnd)) == nullptr || (c = FindLive(hwnd)) == nullptr)
    return;
  const int content = s->header != nullptr && IsReport(hwnd) ? HeaderWidth(s) : 0;
  // The area without bars: the window less its frame. What a shown bar takes is measured, so
  // a replaced procedure may reserve bars of its own size.
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const FrameInsets f = StandardFrameInsets(style & ~(WS_VSCROLL | WS_HSCROLL), c->ex_style);
  const SIZE avail{c->rect.Width() - f.left - f.right, c->rect.Height() - f.top - f.bottom};
  // With 300 pixels available and a client width of 283, a shown bar measures 17. A bar not yet
  // shown has nothing to measure, so the system metric stands in.
  const int vbar = (style & WS_VSCROLL) && avail.cx > client.cx ? avail.cx - client.cx
                                                                : GetSystemMetrics(SM_CXVSCROLL);
  const int hbar = (style & WS_HSCROLL) && avail.cy > client.cy ? avail.cy - client.cy
                                                                : GetSystemMetrics(SM_CYHSCROLL);
  const ScrollNeed need = NeededBars(avail, content, s->Rows(s->sel.Count()), vbar, hbar);
  const DWORD want = (style & ~(WS_VSCROLL | WS_HSCROLL)) | (need.vert ? WS_VSCROLL : 0) |
                     (need.horz ? WS_HSCROLL : 0);
  if (want != style) {
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LPARAM>(want));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if ((s = ListOf(hwnd)) == nullptr)
      return;
    // The frame change may have altered the client area, and clamping with the old size would give
    // wrong limits.
    client = ListClientSize(hwnd);
  }
  const int old_x = s->scroll_x;
  Clamp(hwnd, s, client, content);
  // The header has to follow both a corrected horizontal offset and a changed client width.
  if (old_x != s->scroll_x || want != style)
    PlaceHeader(hwnd, s, client);
  if ((s = ListOf(hwnd)) == nullptr)
    return;
  UpdateScrollInfo(hwnd, s, client, content);
  if ((s = ListOf(hwnd)) != nullptr)
    s->in_layout = false;
}

void ListScrollTo(HWND hwnd, int top, int scroll_x) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return;
  const SIZE client = ListClientSize(hwnd);
  const int content = s->header != nullptr ? HeaderWidth(s) : 0;
  const int old_top = s->top;
  const int old_x = s->scroll_x;
  s->top = top;
  s->scroll_x = scroll_x;
  Clamp(hwnd, s, client, content);
  // Compared after clamping, so scrolling further at either end neither moves the header nor
  // repaints.
  if (s->top == old_top && s->scroll_x == old_x)
    return;
  if (s->scroll_x != old_x)
    PlaceHeader(hwnd, s, client);
  if ((s = ListOf(hwnd)) == nullptr)
    return;
  UpdateScrollInfo(hwnd, s, client, content);
  InvalidateRect(hwnd, nullptr, true);
}

void ListEnsureVisible(HWND hwnd, int item, bool partial_ok) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || item < 0 || item >= s->sel.Count())
    return;
  const SIZE client = ListClientSize(hwnd);
  const ListRows rows = s->Rows(s->sel.Count());
  // Counting at least one row keeps the arithmetic below valid when no row fits completely.
  const int per = std::max(1, rows.PerPage(client.cy));
  int top = s->top;
  if (item < top) {
    top = item;
  } else if (item >= top + per) {
    const bool partly_shown = rows.Top(item) < client.cy;
    // Puts the item on the last full row: with 5 per page and top 0, item 7 gives top 3, showing 3
    // to 7. With partial_ok, a row whose top edge is already in view stays where it is.
    if (!(partial_ok && partly_shown))
      top = item - per + 1;
  }
  ListScrollTo(hwnd, top, s->scroll_x);
}

}  // namespace win::detail
