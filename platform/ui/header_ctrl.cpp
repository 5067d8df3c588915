// The built-in header class ("SysHeader32"): its procedure, each message a handler of the
// class's table, and its items with text, format, width, image and display order. Divider
// tracking, item dragging, clicks, hot tracking and keys live in header_ctrl_input.cpp, the
// plain painting that a subclass may replace in header_ctrl_paint.cpp.
#include <algorithm>
#include <cstring>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/header_state.h"
#include "platform/ui/message_map.h"

namespace win::detail {

// Looks the state up from the handle each time and gives null once the window is gone or when its
// native part is no header state. Code that has just notified the parent calls this again, because
// the parent may have destroyed the header meanwhile and an older pointer would dangle.
HeaderState* HeaderStateOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<HeaderState*>(c->native.get()) : nullptr;
}

SIZE HeaderClientSize(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{r.Width(), r.Height()};
}

// Sends WM_NOTIFY synchronously and returns the parent's answer; for the requests, nonzero means
// refused. Without a parent the answer is 0, so nothing is refused. pitem points at the caller's
// own structure, so a parent can change its fields and the caller sees the changes. The structure
// sent lives on this stack frame and is valid only during the call.
LRESULT HeaderNotify(HWND hwnd, UINT code, int item, HDITEM* pitem, int button) {
  NMHEADER nm;
  nm.hdr.hwndFrom = hwnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  nm.hdr.code = code;
  nm.iItem = item;
  nm.iButton = button;
  nm.pitem = pitem;
  const HWND parent = GetParent(hwnd);
  if (parent == nullptr)
    return 0;
  return SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

namespace {

// The mask is input here: it says which fields the caller wants, and the others stay untouched.
void FillItem(const HeaderModel& m, int index, HDITEM* out) {
  const HeaderItemData* it = m.Item(index);
  if (it == nullptr || out == nullptr)
    return;
  if (out->mask & HDI_WIDTH)
    out->cxy = it->width;
  if (out->mask & HDI_FORMAT)
    out->fmt = it->fmt;
  if (out->mask & HDI_LPARAM)
    out->lParam = it->lparam;
  if (out->mask & HDI_IMAGE)
    out->iImage = it->image;
  if (out->mask & HDI_ORDER)
    out->iOrder = m.OrderOf(index);
  if ((out->mask & HDI_TEXT) && out->pszText != nullptr && out->cchTextMax > 0) {
    // One place is kept for the terminator, so long text is cut: "Name" with cchTextMax 3 is
    // returned as "Na".
    const std::size_t n =
        std::min<std::size_t>(it->text.size(), static_cast<std::size_t>(out->cchTextMax - 1));
    std::memcpy(out->pszText, it->text.data(), n);
    out->pszText[n] = '\0';
  }
}

// Copies only the fields named by the mask. HDI_ORDER isn't handled here because the display order
// belongs to the model, not to the item; OnInsertItem and HeaderSetItem pass it on themselves.
void Apply(HeaderItemData* it, const HDITEM& in) {
  if (in.mask & HDI_WIDTH)
    it->width = std::max(0, in.cxy);
  if (in.mask & HDI_FORMAT)
    it->fmt = in.fmt;
  if (in.mask & HDI_LPARAM)
    it->lparam = in.lParam;
  if (in.mask & HDI_IMAGE)
    it->image = in.iImage;
  // LPSTR_TEXTCALLBACK is a marker value and not a string that can be read, so the item keeps its
  // present text.
  if ((in.mask & HDI_TEXT) && in.pszText != nullptr && in.pszText != LPSTR_TEXTCALLBACK)
    it->text = in.pszText;
}

}  // namespace

// The one path for changing an existing item, shared by HDM_SETITEM and divider tracking. The
// parent is asked with HDN_ITEMCHANGING first and told with HDN_ITEMCHANGED afterwards; a refusal
// leaves the item as it was.
bool HeaderSetItem(HWND hwnd, int index, const HDITEM& in) {
  HeaderState* s = HeaderStateOf(hwnd);
  if (s == nullptr || s->model.Item(index) == nullptr)
    return false;
  HDITEM copy = in;
  if (HeaderNotify(hwnd, HDN_ITEMCHANGING, index, &copy) != 0)
    return false;
  // The parent ran code of its own during the notification and may have destroyed the header or
  // deleted the item, so both are looked up afresh.
  if ((s = HeaderStateOf(hwnd)) == nullptr || s->model.Item(index) == nullptr)
    return false;
  // The values come from in, not from copy, so what the parent writes into the notified structure
  // doesn't reach the item.
  Apply(s->model.Item(index), in);
  if (in.mask & HDI_ORDER)
    s->model.MoveToOrder(index, in.iOrder);
  InvalidateRect(hwnd, nullptr, true);
  // The state isn't touched after this call, as the parent may destroy the window in it.
  HeaderNotify(hwnd, HDN_ITEMCHANGED, index, &copy);
  return true;
}

namespace {

// Text height plus 8 pixels of room: a tmHeight of 16 makes a header 24 high.
int HeaderHeight(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight + 8;
}

// HDM_LAYOUT: the header's place at the top of the given rectangle, which shrinks by it.
LRESULT HeaderLayout(HWND hwnd, const Core* c, HDLAYOUT* layout) {
  if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr)
    return FALSE;
  // A header with HDS_HIDDEN takes no height, so the caller's rectangle keeps its top. Otherwise,
  // with a height of 24, a rectangle from top 0 comes back starting at 24. This only fills in the
  // position; moving the window is left to the caller.
  const int h = (c->style & HDS_HIDDEN) ? 0 : HeaderHeight(hwnd);
  WINDOWPOS* pos = layout->pwpos;
  pos->hwnd = hwnd;
  pos->hwndInsertAfter = nullptr;
  pos->x = layout->prc->left;
  pos->y = layout->prc->top;
  pos->cx = layout->prc->right - layout->prc->left;
  pos->cy = h;
  pos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
  layout->prc->top += h;
  return TRUE;
}

// One message to a header: its handle, number and internal state (null before WM_NCCREATE).
struct HeaderCall {
  HWND hwnd;
  UINT msg;
  Core* c;
  // Looked up once when the message arrives. A handler that notifies the parent can't rely on it
  // afterwards.
  HeaderState* s;

  LRESULT Default(WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

  LRESULT OnNcCreate(WPARAM wp, LPARAM lp) {
    // The state is attached before the default handling runs. The s of this call was looked up
    // earlier and stays null; the next message finds the new state.
    c->native = std::make_unique<HeaderState>();
    return Default(wp, lp);
  }
  // Nonzero reports the background as erased. HeaderPaint fills the items and the rest of the
  // client area itself, so erasing first would only add flicker.
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnPaint(WPARAM, LPARAM) {
    HeaderPaint(hwnd);
    return 0;
  }
  LRESULT OnSetFont(WPARAM wp, LPARAM lp) {
    const LRESULT r = Default(wp, lp);
    InvalidateRect(hwnd, nullptr, true);
    return r;
  }
  LRESULT OnLButtonDown(WPARAM, LPARAM lp) { return HeaderButtonDown(hwnd, lp); }
  LRESULT OnMouse(WPARAM wp, LPARAM lp) { return HeaderMouseMove(hwnd, wp, lp); }
  LRESULT OnLButtonUp(WPARAM, LPARAM lp) { return HeaderButtonUp(hwnd, lp); }
  LRESULT OnMouseLeave(WPARAM, LPARAM) {
    if (s != nullptr)
      HeaderSetHot(hwnd, s, -1);
    return 0;
  }
  LRESULT OnCaptureChanged(WPARAM, LPARAM lp) {
    // Another window took the capture, so the press, drag or resize is dropped without a click or
    // an end notification. When EndTracking releases the capture itself, track is already kNone
    // and nothing happens here.
    if (s != nullptr && s->track != HeaderTrack::kNone && reinterpret_cast<HWND>(lp) != hwnd) {
      s->track = HeaderTrack::kNone;
      s->pressed = -1;
      InvalidateRect(hwnd, nullptr, true);
    }
    return 0;
  }
  LRESULT OnRButtonUp(WPARAM, LPARAM) {
    // Item -1 is sent because the point isn't hit-tested; button 1 stands for the right button.
    HeaderNotify(hwnd, NM_RCLICK, -1, nullptr, 1);
    return 0;
  }
  // WM_SETFOCUS, WM_KILLFOCUS: the keys start on the first item shown.
  LRESULT OnFocus(WPARAM, LPARAM) {
    // Repairs a focus that names no item. In a header without items IndexAt(0) is -1, so the focus
    // then means none.
    if (s != nullptr && s->model.Item(s->focus) == nullptr)
      s->focus = s->model.IndexAt(0);
    InvalidateRect(hwnd, nullptr, true);
    return 0;
  }
  // Enter clicks the item rather than the dialog's default button.
  LRESULT OnGetDlgCode(WPARAM, LPARAM lp) {
    // lp is null when the dialog asks in general and not about one particular message.
    const auto* m = reinterpret_cast<const MSG*>(lp);
    return DLGC_WANTARROWS | (m != nullptr && m->wParam == VK_RETURN ? DLGC_WANTALLKEYS : 0);
  }
  LRESULT OnKey(WPARAM wp, LPARAM lp) {
    if (s != nullptr)
      HeaderKeyDown(hwnd, s, wp);
    // Space or Enter may have sent HDN_ITEMCLICK, in which the parent can destroy the window, so
    // the handle is tested before it is used again.
    return IsWindow(hwnd) ? Default(wp, lp) : 0;
  }
  LRESULT OnGetFocusedItem(WPARAM, LPARAM) { return s != nullptr ? s->focus : -1; }
  LRESULT OnSetFocusedItem(WPARAM, LPARAM lp) {
    // Takes an item index, not a display position, and refuses one that doesn't exist, which
    // leaves the focus where it was.
    if (s == nullptr || s->model.Item(static_cast<int>(lp)) == nullptr)
      return FALSE;
    s->focus = static_cast<int>(lp);
    InvalidateRect(hwnd, nullptr, true);
    return TRUE;
  }
  LRESULT OnGetItemCount(WPARAM, LPARAM) { return s != nullptr ? s->model.Count() : 0; }
  LRESULT OnInsertItem(WPARAM wp, LPARAM lp) {
    const auto* in = reinterpret_cast<const HDITEM*>(lp);
    if (s == nullptr || in == nullptr)
      return -1;
    HeaderItemData data;
    Apply(&data, *in);
    // An order of -1 makes the model show the item at the position equal to its new index. The
    // parent isn't asked about an insertion.
    const int index = s->model.Insert(static_cast<int>(wp), std::move(data),
                                      (in->mask & HDI_ORDER) ? in->iOrder : -1);
    // Items from index on have moved up by one, so the focus moves with its item: focus 2 becomes
    // 3 after an insertion at 1.
    if (index >= 0 && s->focus >= index)
      ++s->focus;
    InvalidateRect(hwnd, nullptr, true);
    return index;
  }
  LRESULT OnDeleteItem(WPARAM wp, LPARAM) {
    if (s == nullptr || !s->model.Delete(static_cast<int>(wp)))
      return FALSE;
    // The indices have shifted, so the old hot index could now name another item. The next mouse
    // move sets it again.
    s->hot = -1;
    // The keys' item goes with its column to the first one shown.
    if (s->focus == static_cast<int>(wp))
      s->focus = s->model.IndexAt(0);
    else if (s->focus > static_cast<int>(wp))
      --s->focus;
    InvalidateRect(hwnd, nullptr, true);
    return TRUE;
  }
  LRESULT OnGetItem(WPARAM wp, LPARAM lp) {
    if (s == nullptr || s->model.Item(static_cast<int>(wp)) == nullptr)
      return FALSE;
    FillItem(s->model, static_cast<int>(wp), reinterpret_cast<HDITEM*>(lp));
    return TRUE;
  }
  LRESULT OnSetItem(WPARAM wp, LPARAM lp) {
    // The change goes through HeaderSetItem, so the parent may refuse it and the result is then
    // false.
    return lp != 0 && HeaderSetItem(hwnd, static_cast<int>(wp), *reinterpret_cast<HDITEM*>(lp));
  }
  LRESULT OnLayout(WPARAM, LPARAM lp) {
    return HeaderLayout(hwnd, c, reinterpret_cast<HDLAYOUT*>(lp));
  }
  LRESULT OnHitTest(WPARAM, LPARAM lp) {
    auto* info = reinterpret_cast<HDHITTESTINFO*>(lp);
    if (s == nullptr || info == nullptr)
      return -1;
    const HeaderHit hit = s->model.HitTest(info->pt, HeaderClientSize(hwnd));
    info->flags = hit.flags;
    info->iItem = hit.item;
    return hit.item;
  }
  LRESULT OnGetItemRect(WPARAM wp, LPARAM lp) {
    auto* r = reinterpret_cast<RECT*>(lp);
    if (s == nullptr || r == nullptr || s->model.Item(static_cast<int>(wp)) == nullptr)
      return FALSE;
    *r = s->model.ItemRect(static_cast<int>(wp), HeaderClientSize(hwnd).cy);
    return TRUE;
  }
  LRESULT OnSetImageList(WPARAM, LPARAM lp) {
    if (s == nullptr)
      return 0;
    // The previous list is handed back to the caller and neither list is destroyed here.
    HIMAGELIST old = s->images;
    s->images = reinterpret_cast<HIMAGELIST>(lp);
    InvalidateRect(hwnd, nullptr, true);
    return reinterpret_cast<LRESULT>(old);
  }
  LRESULT OnGetImageList(WPARAM, LPARAM) {
    return s != nullptr ? reinterpret_cast<LRESULT>(s->images) : 0;
  }
  LRESULT OnOrderToIndex(WPARAM wp, LPARAM) {
    return s != nullptr ? s->model.IndexAt(static_cast<int>(wp)) : -1;
  }
  LRESULT OnGetOrderArray(WPARAM wp, LPARAM lp) {
    auto* out = reinterpret_cast<int*>(lp);
    // The count must match exactly, because the copy below writes Count() ints into the caller's
    // array.
    if (s == nullptr || out == nullptr || static_cast<int>(wp) != s->model.Count())
      return FALSE;
    std::copy(s->model.Order().begin(), s->model.Order().end(), out);
    return TRUE;
  }
  LRESULT OnSetOrderArray(WPARAM wp, LPARAM lp) {
    const auto* in = reinterpret_cast<const int*>(lp);
    if (s == nullptr || in == nullptr)
      return FALSE;
    // wp is the number of ints the caller's array holds. The model accepts them only as a complete
    // permutation and otherwise keeps its present order.
    if (!s->model.SetOrder(std::vector<int>(in, in + wp)))
      return FALSE;
    InvalidateRect(hwnd, nullptr, true);
    return TRUE;
  }
};

// Built on first use and then shared by all headers. That works because the table holds only
// member pointers, while what belongs to one window and message travels in the HeaderCall.
const ProcMessageMap<HeaderCall>& HeaderMap() {
  static const auto map = ProcMessageMap<HeaderCall>::Builder()
                              .On(WM_NCCREATE, &HeaderCall::OnNcCreate)
                              .On(WM_ERASEBKGND, &HeaderCall::OnEraseBackground)
                              .On(WM_PAINT, &HeaderCall::OnPaint)
                              .On(WM_SETFONT, &HeaderCall::OnSetFont)
                              .On({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, &HeaderCall::OnLButtonDown)
                              .On(WM_MOUSEMOVE, &HeaderCall::OnMouse)
                              .On(WM_LBUTTONUP, &HeaderCall::OnLButtonUp)
                              .On(WM_MOUSELEAVE, &HeaderCall::OnMouseLeave)
                              .On(WM_CAPTURECHANGED, &HeaderCall::OnCaptureChanged)
                              .On(WM_RBUTTONUP, &HeaderCall::OnRButtonUp)
                              .On({WM_SETFOCUS, WM_KILLFOCUS}, &HeaderCall::OnFocus)
                              .On(WM_GETDLGCODE, &HeaderCall::OnGetDlgCode)
                              .On(WM_KEYDOWN, &HeaderCall::OnKey)
                              .On(HDM_GETFOCUSEDITEM, &HeaderCall::OnGetFocusedItem)
                              .On(HDM_SETFOCUSEDITEM, &HeaderCall::OnSetFocusedItem)
                              .On(HDM_GETITEMCOUNT, &HeaderCall::OnGetItemCount)
                              .On(HDM_INSERTITEM, &HeaderCall::OnInsertItem)
                              .On(HDM_DELETEITEM, &HeaderCall::OnDeleteItem)
                              .On(HDM_GETITEM, &HeaderCall::OnGetItem)
                              .On(HDM_SETITEM, &HeaderCall::OnSetItem)
                              .On(HDM_LAYOUT, &HeaderCall::OnLayout)
                              .On(HDM_HITTEST, &HeaderCall::OnHitTest)
                              .On(HDM_GETITEMRECT, &HeaderCall::OnGetItemRect)
                              .On(HDM_SETIMAGELIST, &HeaderCall::OnSetImageList)
                              .On(HDM_GETIMAGELIST, &HeaderCall::OnGetImageList)
                              .On(HDM_ORDERTOINDEX, &HeaderCall::OnOrderToIndex)
                              .On(HDM_GETORDERARRAY, &HeaderCall::OnGetOrderArray)
                              .On(HDM_SETORDERARRAY, &HeaderCall::OnSetOrderArray)
                              .Build();
  return map;
}

}  // namespace

// Each message gets a fresh HeaderCall on the stack, with the state as it is at that moment. A
// handle that is no longer live is answered with 0.
LRESULT HeaderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  HeaderCall call{hwnd, msg, c, HeaderStateOf(hwnd)};
  return HeaderMap().Dispatch(call, msg, wp, lp);
}

}  // namespace win::detail
