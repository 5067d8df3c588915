// The built-in header class ("SysHeader32"): items with text, format, width and image, the
// display order, divider tracking and item dragging with refusable notifications to the
// parent, clicks and hot tracking, and a plain painting that a subclass may replace; each
// message a handler of the class's table.
#include <algorithm>
#include <cstring>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/header_logic.h"
#include "platform/ui/message_map.h"

namespace win::detail {
namespace {

enum class Track { kNone, kClick, kDrag, kDivider };

struct HeaderState : NativeState {
  HeaderModel model;
  HIMAGELIST images = nullptr;
  int hot = -1;
  int pressed = -1;
  Track track = Track::kNone;
  int item = -1;   // tracked item
  POINT down{};    // press point
  int drag_x = 0;  // current x while dragging
  bool drag_refused = false;
  int focus = -1;  // item the keys act on while the header has the keyboard focus
};

HeaderState* StateOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<HeaderState*>(c->native.get()) : nullptr;
}

SIZE ClientSize(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{r.Width(), r.Height()};
}

LRESULT Notify(HWND hwnd, UINT code, int item, HDITEM* pitem, int button = 0) {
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
    const std::size_t n =
        std::min<std::size_t>(it->text.size(), static_cast<std::size_t>(out->cchTextMax - 1));
    std::memcpy(out->pszText, it->text.data(), n);
    out->pszText[n] = '\0';
  }
}

void Apply(HeaderItemData* it, const HDITEM& in) {
  if (in.mask & HDI_WIDTH)
    it->width = std::max(0, in.cxy);
  if (in.mask & HDI_FORMAT)
    it->fmt = in.fmt;
  if (in.mask & HDI_LPARAM)
    it->lparam = in.lParam;
  if (in.mask & HDI_IMAGE)
    it->image = in.iImage;
  if ((in.mask & HDI_TEXT) && in.pszText != nullptr && in.pszText != LPSTR_TEXTCALLBACK)
    it->text = in.pszText;
}

// HDM_SETITEM and the width changes of divider tracking: refusable, then reported.
bool SetItem(HWND hwnd, int index, const HDITEM& in) {
  HeaderState* s = StateOf(hwnd);
  if (s == nullptr || s->model.Item(index) == nullptr)
    return false;
  HDITEM copy = in;
  if (Notify(hwnd, HDN_ITEMCHANGING, index, &copy) != 0)
    return false;
  if ((s = StateOf(hwnd)) == nullptr || s->model.Item(index) == nullptr)
    return false;
  Apply(s->model.Item(index), in);
  if (in.mask & HDI_ORDER)
    s->model.MoveToOrder(index, in.iOrder);
  InvalidateRect(hwnd, nullptr, true);
  Notify(hwnd, HDN_ITEMCHANGED, index, &copy);
  return true;
}

COLORREF Mix(COLORREF c, int delta) {
  return RGB(std::clamp(GetRValue(c) + delta, 0, 255), std::clamp(GetGValue(c) + delta, 0, 255),
             std::clamp(GetBValue(c) + delta, 0, 255));
}

void PaintItem(HDC dc, const HeaderState& s, int index, RECT r, bool focused) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const bool pressed = index == s.pressed && s.track == Track::kClick;
  const bool hot = index == s.hot;
  FillSolidRect(dc, &r, pressed ? Mix(face, -12) : hot ? Mix(face, 24) : Mix(face, 10));
  RECT edge{r.right - 1, r.top, r.right, r.bottom};
  FillSolidRect(dc, &edge, GetSysColor(COLOR_BTNSHADOW));
  const HeaderItemData* it = s.model.Item(index);
  if (it == nullptr)
    return;
  RECT text = r;
  InflateRect(&text, -6, 0);
  if (pressed)
    OffsetRect(&text, 1, 1);
  if ((it->fmt & HDF_IMAGE) && s.images != nullptr && it->image >= 0) {
    const int iw = s.images->cx;
    const int iy = r.top + (r.Height() - s.images->cy) / 2;
    if (it->fmt & HDF_BITMAP_ON_RIGHT) {
      ImageList_Draw(s.images, it->image, dc, text.right - iw, iy, ILD_TRANSPARENT);
      text.right -= iw + 2;
    } else {
      ImageList_Draw(s.images, it->image, dc, text.left, iy, ILD_TRANSPARENT);
      text.left += iw + 2;
    }
  }
  if (it->fmt & HDF_STRING || !it->text.empty()) {
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    const int just = it->fmt & HDF_JUSTIFYMASK;
    flags |= just == HDF_CENTER ? DT_CENTER : just == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawText(dc, it->text, &text, flags);
  }
  if (focused) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(dc, &r);
  }
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HeaderState* s = StateOf(hwnd);
  if (dc == nullptr || s == nullptr) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  const int h = client.Height();
  const int focus = GetFocus() == hwnd ? s->focus : -1;
  int x = 0;
  for (int index : s->model.Order()) {
    const RECT r = s->model.ItemRect(index, h);
    if (!(s->track == Track::kDrag && index == s->item))
      PaintItem(dc, *s, index, r, index == focus);
    x = std::max<int>(x, r.right);
  }
  RECT rest{x, 0, client.right, h};
  if (rest.right > rest.left)
    FillSolidRect(dc, &rest, GetSysColor(COLOR_BTNFACE));
  if (s->track == Track::kDrag) {
    // The dragged item follows the mouse; the gap it left shows the background.
    RECT r = s->model.ItemRect(s->item, h);
    FillSolidRect(dc, &r, GetSysColor(COLOR_BTNFACE));
    OffsetRect(&r, s->drag_x - s->down.x, 0);
    PaintItem(dc, *s, s->item, r, false);
  }
  EndPaint(hwnd, &ps);
}

int HeaderHeight(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight + 8;
}

void EndTracking(HWND hwnd, HeaderState* s) {
  s->track = Track::kNone;
  s->pressed = -1;
  s->item = -1;
  if (GetCapture() == hwnd)
    ReleaseCapture();
  InvalidateRect(hwnd, nullptr, true);
}

void SetHot(HWND hwnd, HeaderState* s, int hot) {
  if (s->hot == hot)
    return;
  s->hot = hot;
  InvalidateRect(hwnd, nullptr, true);
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lp) {
  HeaderState* s = StateOf(hwnd);
  if (s == nullptr)
    return 0;
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const HeaderHit hit = s->model.HitTest(pt, ClientSize(hwnd));
  if (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
    HDITEM item;
    item.mask = HDI_WIDTH;
    item.cxy = s->model.Item(hit.item)->width;
    if (Notify(hwnd, HDN_BEGINTRACK, hit.item, &item) != 0)
      return 0;  // the parent refused the resize
    if ((s = StateOf(hwnd)) == nullptr)
      return 0;
    s->track = Track::kDivider;
    s->item = hit.item;
    s->down = pt;
    SetCapture(hwnd);
    return 0;
  }
  if ((hit.flags & HHT_ONHEADER) && (GetWindowLong(hwnd, GWL_STYLE) & HDS_BUTTONS)) {
    s->track = Track::kClick;
    s->pressed = hit.item;
    s->item = hit.item;
    s->down = pt;
    s->drag_x = pt.x;
    s->drag_refused = false;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, true);
  }
  return 0;
}

// The mouse moves while a divider is held: the width follows, unless the parent refuses.
void TrackDivider(HWND hwnd, HeaderState* s, POINT pt) {
  const RECT r = s->model.ItemRect(s->item, 0);
  HDITEM item;
  item.mask = HDI_WIDTH;
  item.cxy = std::max<int>(0, pt.x - r.left);
  if (Notify(hwnd, HDN_TRACK, s->item, &item) != 0) {
    if ((s = StateOf(hwnd)) != nullptr)
      EndTracking(hwnd, s);
    return;
  }
  if ((s = StateOf(hwnd)) != nullptr && s->track == Track::kDivider)
    SetItem(hwnd, s->item, item);
}

// The mouse moves while an item is pressed: far enough, with HDS_DRAGDROP, the press becomes a
// drag unless the parent refuses it.
void TrackPress(HWND hwnd, HeaderState* s, POINT pt, DWORD style) {
  const bool far = std::abs(pt.x - s->down.x) > GetSystemMetrics(SM_CXDRAG) ||
                   std::abs(pt.y - s->down.y) > GetSystemMetrics(SM_CYDRAG);
  if (far && (style & HDS_DRAGDROP) && !s->drag_refused) {
    if (Notify(hwnd, HDN_BEGINDRAG, s->item, nullptr) != 0) {
      if ((s = StateOf(hwnd)) != nullptr)
        s->drag_refused = true;
    } else if ((s = StateOf(hwnd)) != nullptr) {
      s->track = Track::kDrag;
      s->pressed = -1;
    }
  }
  if (s == nullptr)
    return;
  s->drag_x = pt.x;
  // The press shows only while the mouse stays on the pressed item.
  const HeaderHit hit = s->model.HitTest(pt, ClientSize(hwnd));
  const int pressed =
      s->track == Track::kClick && (hit.flags & HHT_ONHEADER) && hit.item == s->item ? s->item : -1;
  if (pressed != s->pressed || s->track == Track::kDrag) {
    s->pressed = pressed;
    InvalidateRect(hwnd, nullptr, true);
  }
}

LRESULT OnMouseMove(HWND hwnd, WPARAM wp, LPARAM lp) {
  HeaderState* s = StateOf(hwnd);
  if (s == nullptr)
    return 0;
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  switch (s->track) {
    case Track::kDivider:
      TrackDivider(hwnd, s, pt);
      return 0;
    case Track::kClick:
      TrackPress(hwnd, s, pt, style);
      return 0;
    case Track::kDrag:
      s->drag_x = pt.x;
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    case Track::kNone:
      break;
  }
  if ((style & HDS_HOTTRACK) && !(wp & MK_LBUTTON)) {
    const HeaderHit hit = s->model.HitTest(pt, ClientSize(hwnd));
    SetHot(hwnd, s, (hit.flags & HHT_ONHEADER) ? hit.item : -1);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hwnd;
    TrackMouseEvent(&tme);
  }
  return 0;
}

// Left and Right (Home, End) move the keys' item in display order; Space and Enter click it.
void OnKeyDown(HWND hwnd, HeaderState* s, WPARAM vk) {
  const std::vector<int>& order = s->model.Order();
  if (order.empty())
    return;
  const int at = s->model.Item(s->focus) != nullptr ? s->model.OrderOf(s->focus) : 0;
  int next = at;
  switch (static_cast<int>(vk)) {
    case VK_LEFT:
      next = at - 1;
      break;
    case VK_RIGHT:
      next = at + 1;
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = static_cast<int>(order.size()) - 1;
      break;
    case VK_SPACE:
    case VK_RETURN:
      if ((GetWindowLong(hwnd, GWL_STYLE) & HDS_BUTTONS) && s->model.Item(s->focus) != nullptr)
        Notify(hwnd, HDN_ITEMCLICK, s->focus, nullptr, 0);
      return;
    default:
      return;
  }
  next = std::clamp(next, 0, static_cast<int>(order.size()) - 1);
  if (s->model.IndexAt(next) != s->focus) {
    s->focus = s->model.IndexAt(next);
    InvalidateRect(hwnd, nullptr, true);
  }
}

LRESULT OnButtonUp(HWND hwnd, LPARAM lp) {
  HeaderState* s = StateOf(hwnd);
  if (s == nullptr)
    return 0;
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const Track track = s->track;
  const int item = s->item;
  const int pressed = s->pressed;
  EndTracking(hwnd, s);
  if (track == Track::kDivider) {
    HDITEM it;
    it.mask = HDI_WIDTH;
    if ((s = StateOf(hwnd)) != nullptr && s->model.Item(item) != nullptr)
      it.cxy = s->model.Item(item)->width;
    Notify(hwnd, HDN_ENDTRACK, item, &it);
  } else if (track == Track::kClick && pressed == item && item >= 0) {
    Notify(hwnd, HDN_ITEMCLICK, item, nullptr, 0);
  } else if (track == Track::kDrag) {
    const int order = s->model.DropOrder(item, pt.x);
    HDITEM it;
    it.mask = HDI_ORDER;
    it.iOrder = order;
    if (order >= 0 && Notify(hwnd, HDN_ENDDRAG, item, &it) == 0) {
      if ((s = StateOf(hwnd)) != nullptr && s->model.Item(item) != nullptr) {
        s->model.MoveToOrder(item, it.iOrder);
        InvalidateRect(hwnd, nullptr, true);
      }
    }
  }
  return 0;
}

// HDM_LAYOUT: the header's place at the top of the given rectangle, which shrinks by it.
LRESULT HeaderLayout(HWND hwnd, const Core* c, HDLAYOUT* layout) {
  if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr)
    return FALSE;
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
  HeaderState* s;

  LRESULT Default(WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

  LRESULT OnNcCreate(WPARAM wp, LPARAM lp) {
    c->native = std::make_unique<HeaderState>();
    return Default(wp, lp);
  }
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnPaint(WPARAM, LPARAM) {
    Paint(hwnd);
    return 0;
  }
  LRESULT OnSetFont(WPARAM wp, LPARAM lp) {
    const LRESULT r = Default(wp, lp);
    InvalidateRect(hwnd, nullptr, true);
    return r;
  }
  LRESULT OnLButtonDown(WPARAM, LPARAM lp) { return OnButtonDown(hwnd, lp); }
  LRESULT OnMouse(WPARAM wp, LPARAM lp) { return OnMouseMove(hwnd, wp, lp); }
  LRESULT OnLButtonUp(WPARAM, LPARAM lp) { return OnButtonUp(hwnd, lp); }
  LRESULT OnMouseLeave(WPARAM, LPARAM) {
    if (s != nullptr)
      SetHot(hwnd, s, -1);
    return 0;
  }
  LRESULT OnCaptureChanged(WPARAM, LPARAM lp) {
    if (s != nullptr && s->track != Track::kNone && reinterpret_cast<HWND>(lp) != hwnd) {
      s->track = Track::kNone;
      s->pressed = -1;
      InvalidateRect(hwnd, nullptr, true);
    }
    return 0;
  }
  LRESULT OnRButtonUp(WPARAM, LPARAM) {
    Notify(hwnd, NM_RCLICK, -1, nullptr, 1);
    return 0;
  }
  // WM_SETFOCUS, WM_KILLFOCUS: the keys start on the first item shown.
  LRESULT OnFocus(WPARAM, LPARAM) {
    if (s != nullptr && s->model.Item(s->focus) == nullptr)
      s->focus = s->model.IndexAt(0);
    InvalidateRect(hwnd, nullptr, true);
    return 0;
  }
  // Enter clicks the item rather than the dialog's default button.
  LRESULT OnGetDlgCode(WPARAM, LPARAM lp) {
    const auto* m = reinterpret_cast<const MSG*>(lp);
    return DLGC_WANTARROWS | (m != nullptr && m->wParam == VK_RETURN ? DLGC_WANTALLKEYS : 0);
  }
  LRESULT OnKey(WPARAM wp, LPARAM lp) {
    if (s != nullptr)
      OnKeyDown(hwnd, s, wp);
    return IsWindow(hwnd) ? Default(wp, lp) : 0;
  }
  LRESULT OnGetFocusedItem(WPARAM, LPARAM) { return s != nullptr ? s->focus : -1; }
  LRESULT OnSetFocusedItem(WPARAM, LPARAM lp) {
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
    const int index = s->model.Insert(static_cast<int>(wp), std::move(data),
                                      (in->mask & HDI_ORDER) ? in->iOrder : -1);
    if (index >= 0 && s->focus >= index)
      ++s->focus;
    InvalidateRect(hwnd, nullptr, true);
    return index;
  }
  LRESULT OnDeleteItem(WPARAM wp, LPARAM) {
    if (s == nullptr || !s->model.Delete(static_cast<int>(wp)))
      return FALSE;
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
    return lp != 0 && SetItem(hwnd, static_cast<int>(wp), *reinterpret_cast<HDITEM*>(lp));
  }
  LRESULT OnLayout(WPARAM, LPARAM lp) {
    return HeaderLayout(hwnd, c, reinterpret_cast<HDLAYOUT*>(lp));
  }
  LRESULT OnHitTest(WPARAM, LPARAM lp) {
    auto* info = reinterpret_cast<HDHITTESTINFO*>(lp);
    if (s == nullptr || info == nullptr)
      return -1;
    const HeaderHit hit = s->model.HitTest(info->pt, ClientSize(hwnd));
    info->flags = hit.flags;
    info->iItem = hit.item;
    return hit.item;
  }
  LRESULT OnGetItemRect(WPARAM wp, LPARAM lp) {
    auto* r = reinterpret_cast<RECT*>(lp);
    if (s == nullptr || r == nullptr || s->model.Item(static_cast<int>(wp)) == nullptr)
      return FALSE;
    *r = s->model.ItemRect(static_cast<int>(wp), ClientSize(hwnd).cy);
    return TRUE;
  }
  LRESULT OnSetImageList(WPARAM, LPARAM lp) {
    if (s == nullptr)
      return 0;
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
    if (s == nullptr || out == nullptr || static_cast<int>(wp) != s->model.Count())
      return FALSE;
    std::copy(s->model.Order().begin(), s->model.Order().end(), out);
    return TRUE;
  }
  LRESULT OnSetOrderArray(WPARAM wp, LPARAM lp) {
    const auto* in = reinterpret_cast<const int*>(lp);
    if (s == nullptr || in == nullptr)
      return FALSE;
    if (!s->model.SetOrder(std::vector<int>(in, in + wp)))
      return FALSE;
    InvalidateRect(hwnd, nullptr, true);
    return TRUE;
  }
};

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

LRESULT HeaderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  HeaderCall call{hwnd, msg, c, StateOf(hwnd)};
  return HeaderMap().Dispatch(call, msg, wp, lp);
}

}  // namespace win::detail
