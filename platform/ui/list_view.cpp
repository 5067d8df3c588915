// The built-in list-view class ("SysListView32") in report view with owner data: its window
// procedure (a message table of small handlers), an item count with per-item states, rows asked
// from the parent with LVN_GETDISPINFO, colours, image lists and the item LVM_ messages. The
// columns live in list_view_columns.cpp, scrolling and layout in list_view_scroll.cpp, rectangles
// and hit tests in list_view_geometry.cpp, painting in list_view_paint.cpp and input in
// list_view_input.cpp.
#include <algorithm>
#include <cstring>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/list_view_state.h"
#include "platform/ui/gdi.h"
#include "platform/ui/message_map.h"

namespace win::detail {

// Looks the state up from the handle at each call. Null means the window is gone or its native
// object is not a ListState. Sending a message or notifying the parent can run code that destroys
// the list, so callers ask again afterwards instead of keeping an old pointer.
ListState* ListOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<ListState*>(c->native.get()) : nullptr;
}

// Gives 0 when the handle is not a live list, so a check of an index against this count then
// refuses them all.
int ItemCount(HWND hwnd) {
  ListState* s = ListOf(hwnd);
  return s != nullptr ? s->sel.Count() : 0;
}

SIZE ListClientSize(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{r.Width(), r.Height()};
}

namespace {

// Only the small image list counts here; the normal and state lists never change the height. With
// text 16 pixels high, no images or 16-pixel images give 17, and 20-pixel images give 20. The rows
// are not laid out again here, so callers follow up with ListLayout.
void UpdateRowHeight(HWND hwnd, ListState* s) {
  HDC dc = GetDC(hwnd);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(hwnd, dc);
  const int image = s->small != nullptr ? s->small->cy : 0;
  // One pixel of spacing below the text; a small image list at least that tall sets the height
  // by itself, so that a list can choose its row height with an image list (a 1 x 20 list makes
  // rows 20 pixels high).
  s->row_h = std::max<int>(tm.tmHeight + 1, image);
}

// Marks just the changed rows that show in the client area, so a selection change does not repaint
// the whole list.
void InvalidateItems(HWND hwnd, const ListSelection::Changes& changes) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return;
  const SIZE client = ListClientSize(hwnd);
  for (const auto& ch : changes) {
    // A negative item stands for the list as a whole. One full invalidation covers whatever else
    // is in the batch, so the loop can end.
    if (ch.item < 0) {
      InvalidateRect(hwnd, nullptr, true);
      return;
    }
    const int y = s->Rows(s->sel.Count()).Top(ch.item);
    // A row ending exactly at 0 or starting at client.cy shows no pixel. With rows 20 high, y =
    // -20 is skipped, while y = -19 still has its last pixel line in view.
    if (y + s->row_h <= 0 || y >= client.cy)
      continue;
    RECT r{0, y, client.cx, y + s->row_h};
    InvalidateRect(hwnd, &r, true);
  }
}

// WM_CREATE: the header above the rows, then the row height and the layout.
LRESULT CreateListHeader(HWND hwnd) {
  // WM_NCCREATE must have attached the state by now. Without it the answer is -1, which makes the
  // window's creation fail.
  ListState* s = ListOf(hwnd);
  if (s == nullptr)
    return -1;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD hstyle = WS_CHILD | HDS_HORZ | HDS_FULLDRAG | HDS_HOTTRACK;
  if (!(style & LVS_NOSORTHEADER))
    hstyle |= HDS_BUTTONS;
  // A list that Tab reaches takes its header into the Tab order too, just before its rows,
  // so the header's column menu and sorting can be reached without a mouse.
  if (style & WS_TABSTOP)
    hstyle |= WS_TABSTOP;
  // The header starts with no size; it gets its real place when the list is laid out.
  const HWND header = CreateWindowEx(0, WC_HEADER, "", hstyle, 0, 0, 0, 0, hwnd, 0);
  // Creating a child sends messages, so the state is looked up again before the new handle is
  // stored in it.
  if ((s = ListOf(hwnd)) == nullptr)
    return -1;
  if (header != nullptr && (style & WS_TABSTOP))
    PlaceBeforeInTabOrder(header, hwnd);
  s->header = header;
  SetWindowFont(header, GetWindowFont(hwnd), false);
  if ((s = ListOf(hwnd)) == nullptr)
    return -1;
  // The height comes before the layout, which needs it to place rows.
  UpdateRowHeight(hwnd, s);
  ListLayout(hwnd);
  return 0;
}

// Copies text into a caller's buffer of max bytes (with its end mark); the bytes copied.
std::size_t CopyItemText(const std::string& t, char* out, int max) {
  // max must be at least 1: with 0, max - 1 would turn into a huge unsigned number and nothing
  // would limit the copy. Both callers check cchTextMax first. Six bytes of text with max 4 copy
  // three bytes plus the end mark, and 3 is returned.
  const std::size_t n = std::min<std::size_t>(t.size(), static_cast<std::size_t>(max - 1));
  std::memcpy(out, t.data(), n);
  out[n] = '\0';
  return n;
}

// One message to a list view: its handle, number and internal state.
struct ListCall {
  HWND hwnd;
  UINT msg;
  // Valid when the handler starts. A handler that calls out and still needs it afterwards, such as
  // OnSetFont or OnFocus, fetches it again because the window may have been destroyed meanwhile.
  ListState* s;

  // Passes on the message being handled, under its own number, with whatever parameters the
  // handler chooses.
  LRESULT Default(WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

  // ---- Window messages ----
  LRESULT OnCreate(WPARAM, LPARAM) { return CreateListHeader(hwnd); }
  LRESULT OnSetFont(WPARAM wp, LPARAM lp) {
    // Redraw is held off here (FALSE) and for the header; the one repaint comes at the end, when
    // row height and layout fit the new font.
    DefWindowProc(hwnd, msg, wp, FALSE);
    if (s->header != nullptr)
      SetWindowFont(s->header, reinterpret_cast<HFONT>(wp), false);
    if ((s = ListOf(hwnd)) == nullptr)
      return 0;
    UpdateRowHeight(hwnd, s);
    ListLayout(hwnd);
    if (lp != 0)
      InvalidateRect(hwnd, nullptr, true);
    return 0;
  }
  LRESULT OnSetRedraw(WPARAM wp, LPARAM lp) {
    Default(wp, lp);
    // Layout runs only when drawing is switched back on, after the default handling of the
    // message.
    if (wp != 0)
      ListLayout(hwnd);
    return 0;
  }
  LRESULT OnSize(WPARAM, LPARAM) {
    ListLayout(hwnd);
    return 0;
  }
  LRESULT OnStyleChanged(WPARAM wp, LPARAM) {
    // in_layout marks a layout in progress. Without this test, a style change made by the layout
    // itself would start another layout inside the first.
    if (wp == static_cast<WPARAM>(GWL_STYLE) && !s->in_layout)
      ListLayout(hwnd);
    return 0;
  }
  LRESULT OnEraseBackground(WPARAM wp, LPARAM) {
    ListEraseBackground(hwnd, reinterpret_cast<HDC>(wp));
    // Non-zero tells the sender that the background is done and needs no further erasing.
    return 1;
  }
  LRESULT OnPaint(WPARAM, LPARAM) {
    ListPaint(hwnd);
    return 0;
  }
  // WM_SETFOCUS, WM_KILLFOCUS. Tab coming in finds a row to stand on (the first selected, else
  // the top one), so the focus rectangle shows where the keys will act; nothing is selected by it.
  LRESULT OnFocus(WPARAM, LPARAM) {
    if (msg == WM_SETFOCUS && FocusMovedByTab() && s->sel.Focus() < 0 && s->sel.Count() > 0) {
      // The search starts from -1, before the first row, and a negative result means that nothing
      // is selected.
      const int first = s->sel.Next(-1, LVNI_SELECTED);
      ListSendItemChanges(hwnd, s->sel.MoveTo(first >= 0 ? first : s->top, true, false));
      // The parent has just been notified of the new focus row and may have destroyed the list.
      if ((s = ListOf(hwnd)) == nullptr)
        return 0;
    }
    InvalidateRect(hwnd, nullptr, true);
    NMHDR hdr;
    ListNotify(hwnd, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
    return 0;
  }
  // In a dialog this brings arrow keys and characters to the list. Tab is not claimed, so it still
  // moves on to the next control.
  LRESULT OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  LRESULT OnMouse(WPARAM wp, LPARAM lp) { return ListMouse(hwnd, msg, wp, lp); }
  LRESULT OnKeyDown(WPARAM wp, LPARAM lp) {
    ListKeyDown(hwnd, wp, lp);
    // A key can lead the parent to close the window, so the default handling runs only if the list
    // still exists.
    return IsWindow(hwnd) ? Default(wp, lp) : 0;
  }
  LRESULT OnChar(WPARAM wp, LPARAM lp) { return ListChar(hwnd, wp, lp); }
  LRESULT OnScroll(WPARAM wp, LPARAM) { return ListScrollMessage(hwnd, msg, wp); }
  LRESULT OnWheel(WPARAM wp, LPARAM) { return ListWheel(hwnd, wp); }
  // The header's notifications; others from children are not the list's.
  LRESULT OnNotify(WPARAM, LPARAM lp) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr != nullptr && hdr->hwndFrom == s->header)
      return ListHeaderNotify(hwnd, hdr);
    return 0;
  }

  // ---- Items, selection, colours and image lists ----
  LRESULT OnGetItemCount(WPARAM, LPARAM) { return s->sel.Count(); }
  LRESULT OnSetItemCount(WPARAM wp, LPARAM) {
    // The count is set first because the layout and the repaint that follow depend on it. The
    // flags that lp can carry are not looked at: the whole client area is repainted each time.
    s->sel.SetCount(static_cast<int>(wp));
    ListLayout(hwnd);
    InvalidateRect(hwnd, nullptr, true);
    AccessibleListRowsChanged(hwnd);
    return TRUE;
  }
  LRESULT OnGetItemState(WPARAM wp, LPARAM lp) {
    // Only the state bits asked for in lp come back.
    return static_cast<LRESULT>(s->sel.State(static_cast<int>(wp)) & static_cast<UINT>(lp));
  }
  LRESULT OnSetItemState(WPARAM wp, LPARAM lp) {
    const auto* it = reinterpret_cast<const LVITEM*>(lp);
    if (it == nullptr)
      return FALSE;
    // The index goes to the selection unchecked, so what an out-of-range or negative one means is
    // decided there. The parent has received its notifications by the time this returns, and the
    // answer is TRUE even when no state changed.
    const auto changes = s->sel.Set(static_cast<int>(wp), it->state, it->stateMask);
    ListSendItemChanges(hwnd, changes);
    return TRUE;
  }
  LRESULT OnGetNextItem(WPARAM wp, LPARAM lp) {
    return s->sel.Next(static_cast<int>(wp), static_cast<UINT>(lp));
  }
  LRESULT OnGetSelectedCount(WPARAM, LPARAM) { return s->sel.SelectedCount(); }
  LRESULT OnGetSelectionMark(WPARAM, LPARAM) { return s->sel.Anchor(); }
  LRESULT OnSetSelectionMark(WPARAM, LPARAM lp) {
    const int old = s->sel.Anchor();
    s->sel.SetAnchor(static_cast<int>(lp));
    return old;
  }
  LRESULT OnEnsureVisible(WPARAM wp, LPARAM lp) {
    // An index outside the rows is refused before any scrolling. A non-zero lp accepts a row that
    // is only partly in view.
    if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= s->sel.Count())
      return FALSE;
    ListEnsureVisible(hwnd, static_cast<int>(wp), lp != 0);
    return TRUE;
  }
  // Outside report view the answer is 0, whatever the stored top row is.
  LRESULT OnGetTopIndex(WPARAM, LPARAM) { return IsReport(hwnd) ? s->top : 0; }
  LRESULT OnGetCountPerPage(WPARAM, LPARAM) {
    return s->Rows(s->sel.Count()).PerPage(ListClientSize(hwnd).cy);
  }
  // LVM_SCROLL: lp pixels down, rounded to whole rows; wp pixels across.
  LRESULT OnScrollBy(WPARAM wp, LPARAM lp) {
    const int dy = static_cast<int>(lp);
    const int half = s->row_h / 2;
    // Integer division cuts towards zero, so half a row is added with the sign of dy to round to
    // the nearest row. With rows 20 high, 29 gives 39 / 20 = 1, 30 gives 40 / 20 = 2, and -30
    // gives -2. The lower limit of 1 prevents a division by zero.
    const int rows = (dy + (dy < 0 ? -half : half)) / std::max(1, s->row_h);
    // The cast gives wp its sign back, so a negative value scrolls to the left.
    ListScrollTo(hwnd, s->top + rows, s->scroll_x + static_cast<int>(wp));
    return TRUE;
  }
  LRESULT OnRedrawItems(WPARAM wp, LPARAM lp) {
    const ListRows rows = s->Rows(s->sel.Count());
    const SIZE client = ListClientSize(hwnd);
    // wp and lp are the first and last item, both included, hence the extra row height at the
    // bottom. Items 2 to 4 with rows 20 high cover 60 pixels.
    RECT r{0, rows.Top(static_cast<int>(wp)), client.cx, rows.Top(static_cast<int>(lp)) + s->row_h};
    InvalidateRect(hwnd, &r, true);
    return TRUE;
  }
  LRESULT OnGetBkColor(WPARAM, LPARAM) { return static_cast<LRESULT>(s->bk); }
  LRESULT OnSetBkColor(WPARAM, LPARAM lp) {
    // The text background is a separate colour and stays as it was; a caller that wants both
    // changed sends both messages.
    s->bk = static_cast<COLORREF>(lp);
    InvalidateRect(hwnd, nullptr, true);
    return TRUE;
  }
  LRESULT OnGetTextColor(WPARAM, LPARAM) { return static_cast<LRESULT>(s->text); }
  LRESULT OnSetTextColor(WPARAM, LPARAM lp) {
    s->text = static_cast<COLORREF>(lp);
    return TRUE;
  }
  LRESULT OnGetTextBkColor(WPARAM, LPARAM) { return static_cast<LRESULT>(s->text_bk); }
  LRESULT OnSetTextBkColor(WPARAM, LPARAM lp) {
    s->text_bk = static_cast<COLORREF>(lp);
    return TRUE;
  }
  LRESULT OnGetImageList(WPARAM wp, LPARAM) {
    // A kind other than small or state gets the normal list, and OnSetImageList chooses in the
    // same way.
    return reinterpret_cast<LRESULT>(wp == LVSIL_SMALL   ? s->small
                                     : wp == LVSIL_STATE ? s->state
                                                         : s->normal);
  }
  // A new small image list may set the row height.
  LRESULT OnSetImageList(WPARAM wp, LPARAM lp) {
    // A reference to the chosen field, so the assignment below changes the state itself. The
    // previous list is handed back to the caller and not destroyed here.
    HIMAGELIST& slot = wp == LVSIL_SMALL ? s->small : wp == LVSIL_STATE ? s->state : s->normal;
    HIMAGELIST old = slot;
    slot = reinterpret_cast<HIMAGELIST>(lp);
    if (wp == LVSIL_SMALL) {
      UpdateRowHeight(hwnd, s);
      ListLayout(hwnd);
      InvalidateRect(hwnd, nullptr, true);
    }
    return reinterpret_cast<LRESULT>(old);
  }
  LRESULT OnGetExtendedStyle(WPARAM, LPARAM) { return static_cast<LRESULT>(s->ex_style); }
  // Header drag and drop follows LVS_EX_HEADERDRAGDROP.
  LRESULT OnSetExtendedStyle(WPARAM mask, LPARAM value) {
    const DWORD old = s->ex_style;
    // A mask of 0 means that all bits are replaced. With old style 0x21 and value 0, mask 0x20
    // leaves 0x01, while mask 0 leaves nothing.
    const DWORD m = mask != 0 ? static_cast<DWORD>(mask) : 0xFFFFFFFFu;
    s->ex_style = (old & ~m) | (static_cast<DWORD>(value) & m);
    if (s->header != nullptr) {
      const auto hs = static_cast<DWORD>(GetWindowLong(s->header, GWL_STYLE));
      const DWORD want =
          (s->ex_style & LVS_EX_HEADERDRAGDROP) ? (hs | HDS_DRAGDROP) : (hs & ~HDS_DRAGDROP);
      // The header's style is written only when the drag bit really differs, which avoids a
      // needless style change.
      if (want != hs)
        SetWindowLong(s->header, GWL_STYLE, static_cast<LPARAM>(want));
    }
    InvalidateRect(hwnd, nullptr, true);
    return static_cast<LRESULT>(old);
  }
  LRESULT OnGetItemText(WPARAM wp, LPARAM lp) {
    auto* it = reinterpret_cast<LVITEM*>(lp);
    if (it == nullptr || it->pszText == nullptr || it->cchTextMax <= 0)
      return 0;
    // The row comes from wp and the column from iSubItem; the structure's own iItem is not read.
    // The result is the number of bytes copied, without the end mark.
    const std::string t = ListCellText(hwnd, static_cast<int>(wp), it->iSubItem);
    return static_cast<LRESULT>(CopyItemText(t, it->pszText, it->cchTextMax));
  }
  LRESULT OnGetItem(WPARAM, LPARAM lp) {
    auto* it = reinterpret_cast<LVITEM*>(lp);
    if (it == nullptr || it->iItem < 0 || it->iItem >= s->sel.Count())
      return FALSE;
    // State is read before text, because asking for the text runs the parent's handler, after
    // which s may no longer be valid. Mask bits other than state and text are passed over, and the
    // answer is still TRUE.
    if (it->mask & LVIF_STATE)
      it->state = s->sel.State(it->iItem) & it->stateMask;
    if ((it->mask & LVIF_TEXT) && it->pszText != nullptr && it->cchTextMax > 0)
      CopyItemText(ListCellText(hwnd, it->iItem, it->iSubItem), it->pszText, it->cchTextMax);
    return TRUE;
  }
};

// Built on first use and then shared by all lists. It holds no per-window data; that travels in
// the ListCall.
const ProcMessageMap<ListCall>& ListMap() {
  static const auto map = ProcMessageMap<ListCall>::Builder()
                              .On(WM_CREATE, &ListCall::OnCreate)
                              .On(WM_SETFONT, &ListCall::OnSetFont)
                              .On(WM_SETREDRAW, &ListCall::OnSetRedraw)
                              .On(WM_SIZE, &ListCall::OnSize)
                              .On(WM_STYLECHANGED, &ListCall::OnStyleChanged)
                              .On(WM_ERASEBKGND, &ListCall::OnEraseBackground)
                              .On(WM_PAINT, &ListCall::OnPaint)
                              .On({WM_SETFOCUS, WM_KILLFOCUS}, &ListCall::OnFocus)
                              .On(WM_GETDLGCODE, &ListCall::OnGetDlgCode)
                              .On({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                   WM_RBUTTONUP, WM_CAPTURECHANGED},
                                  &ListCall::OnMouse)
                              .On(WM_KEYDOWN, &ListCall::OnKeyDown)
                              .On(WM_CHAR, &ListCall::OnChar)
                              .On({WM_VSCROLL, WM_HSCROLL}, &ListCall::OnScroll)
                              .On(WM_MOUSEWHEEL, &ListCall::OnWheel)
                              .On(WM_NOTIFY, &ListCall::OnNotify)
                              .On(LVM_GETITEMCOUNT, &ListCall::OnGetItemCount)
                              .On(LVM_SETITEMCOUNT, &ListCall::OnSetItemCount)
                              .On(LVM_GETITEMSTATE, &ListCall::OnGetItemState)
                              .On(LVM_SETITEMSTATE, &ListCall::OnSetItemState)
                              .On(LVM_GETNEXTITEM, &ListCall::OnGetNextItem)
                              .On(LVM_GETSELECTEDCOUNT, &ListCall::OnGetSelectedCount)
                              .On(LVM_GETSELECTIONMARK, &ListCall::OnGetSelectionMark)
                              .On(LVM_SETSELECTIONMARK, &ListCall::OnSetSelectionMark)
                              .On(LVM_ENSUREVISIBLE, &ListCall::OnEnsureVisible)
                              .On(LVM_GETTOPINDEX, &ListCall::OnGetTopIndex)
                              .On(LVM_GETCOUNTPERPAGE, &ListCall::OnGetCountPerPage)
                              .On(LVM_SCROLL, &ListCall::OnScrollBy)
                              .On(LVM_REDRAWITEMS, &ListCall::OnRedrawItems)
                              .On(LVM_GETBKCOLOR, &ListCall::OnGetBkColor)
                              .On(LVM_SETBKCOLOR, &ListCall::OnSetBkColor)
                              .On(LVM_GETTEXTCOLOR, &ListCall::OnGetTextColor)
                              .On(LVM_SETTEXTCOLOR, &ListCall::OnSetTextColor)
                              .On(LVM_GETTEXTBKCOLOR, &ListCall::OnGetTextBkColor)
                              .On(LVM_SETTEXTBKCOLOR, &ListCall::OnSetTextBkColor)
                              .On(LVM_GETIMAGELIST, &ListCall::OnGetImageList)
                              .On(LVM_SETIMAGELIST, &ListCall::OnSetImageList)
                              .On(LVM_GETEXTENDEDLISTVIEWSTYLE, &ListCall::OnGetExtendedStyle)
                              .On(LVM_SETEXTENDEDLISTVIEWSTYLE, &ListCall::OnSetExtendedStyle)
                              .On(LVM_GETITEMTEXT, &ListCall::OnGetItemText)
                              .On(LVM_GETITEM, &ListCall::OnGetItem)
                              .Build();
  return map;
}

}  // namespace

// Fills in the header fields and sends the whole structure that hdr begins, so callers set their
// own fields beforehand. The send is synchronous, which lets the structure live on the caller's
// stack. Returns the parent's answer, or 0 without a parent.
LRESULT ListNotify(HWND hwnd, UINT code, NMHDR* hdr) {
  hdr->hwndFrom = hwnd;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  hdr->code = code;
  const HWND parent = GetParent(hwnd);
  if (parent == nullptr)
    return 0;
  return SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

void ListSendItemChanges(HWND hwnd, const ListSelection::Changes& changes) {
  // The rows are marked before the first notification, while their places still match the changes.
  InvalidateItems(hwnd, changes);
  for (const auto& ch : changes) {
    NMLISTVIEW nm;
    nm.iItem = ch.item;
    nm.uOldState = ch.old_state;
    nm.uNewState = ch.new_state;
    nm.uChanged = LVIF_STATE;
    ListNotify(hwnd, LVN_ITEMCHANGED, &nm.hdr);
    // The parent may destroy the list while handling a notification; the remaining changes are
    // then dropped.
    if (ListOf(hwnd) == nullptr)
      return;
  }
  // One accessibility event serves the whole batch, sent after the parent has heard of every
  // change.
  if (!changes.empty())
    AccessibleListSelectionChanged(hwnd);
}

// The list stores no cell text: each call asks the parent again. An index outside the rows, or a
// parent that leaves a null or callback pointer, gives an empty string.
std::string ListCellText(HWND hwnd, int item, int sub) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || item < 0 || item >= s->sel.Count())
    return {};
  char buf[260] = {};
  NMLVDISPINFO di;
  di.item.mask = LVIF_TEXT;
  di.item.iItem = item;
  di.item.iSubItem = sub;
  di.item.pszText = buf;
  di.item.cchTextMax = sizeof buf;
  // Counted before the request goes out, since s may be stale once the parent has run.
  ++s->dispinfo_requests;
  ListNotify(hwnd, LVN_GETDISPINFO, &di.hdr);
  // The parent may fill the buffer or point at a text of its own.
  if (di.item.pszText == nullptr || di.item.pszText == LPSTR_TEXTCALLBACK)
    return {};
  // The length is bounded by the buffer, so a parent that fills all 260 bytes without an end mark
  // does not cause a read past it.
  if (di.item.pszText == buf)
    return std::string(buf, strnlen(buf, sizeof buf));
  // Copied at once, so the parent's own text has to stay valid only until this returns. It must be
  // null-terminated.
  return std::string(di.item.pszText);
}

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  // The state is attached here because WM_CREATE, which comes later, already needs it to store the
  // header. The window's Core owns it from then on.
  if (msg == WM_NCCREATE) {
    auto state = std::make_unique<ListState>();
    state->bk = GetSysColor(COLOR_WINDOW);
    state->text = GetSysColor(COLOR_WINDOWTEXT);
    state->text_bk = state->bk;
    c->native = std::move(state);
    return DefWindowProc(hwnd, msg, wp, lp);
  }
  ListState* s = ListOf(hwnd);
  // Messages that arrive while no state is attached get the default handling.
  if (s == nullptr)
    return DefWindowProc(hwnd, msg, wp, lp);
  // The columns' and the geometry's LVM_ messages first, then the list's own table.
  if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100) {
    // The test is whether there is an answer, not whether it is non-zero, so a handler that
    // returns 0 still ends the search. The private kLvmColumnsMoved is handled only in the column
    // table, so it has to lie within this range.
    if (const auto r = ListColumnMessage(hwnd, s, msg, wp, lp))
      return *r;
    if (const auto r = ListGeometryMessage(hwnd, s, msg, wp, lp))
      return *r;
  }
  ListCall call{hwnd, msg, s};
  return ListMap().Dispatch(call, msg, wp, lp);
}

}  // namespace win::detail
