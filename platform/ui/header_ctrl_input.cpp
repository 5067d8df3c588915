// The built-in header's mouse and keys: pressing and clicking items, dragging an item to
// another place and moving a divider, each refusable by the parent; hot tracking; the keys'
// item moved by the arrows and clicked by Space and Enter.
#include <algorithm>
#include <cstdlib>

#include "platform/ui/commctrl.h"
#include "platform/ui/detail/header_state.h"
#include "platform/ui/win_api.h"

namespace win::detail {
namespace {

// Clears the whole gesture, so a caller that still needs the item or the pressed state must copy
// them first.
void EndTracking(HWND hwnd, HeaderState* s) {
  s->track = HeaderTrack::kNone;
  s->pressed = -1;
  s->item = -1;
  // This comes after track is cleared: losing the capture sends WM_CAPTURECHANGED, and its handler
  // must not find a gesture still running.
  if (GetCapture() == hwnd)
    ReleaseCapture();
  InvalidateRect(hwnd, nullptr, true);
}

// The mouse moves while a divider is held: the width follows, unless the parent refuses.
void TrackDivider(HWND hwnd, HeaderState* s, POINT pt) {
  // Only the left edge is needed, so the height is passed as 0.
  const RECT r = s->model.ItemRect(s->item, 0);
  HDITEM item;
  item.mask = HDI_WIDTH;
  // The width runs from the item's left edge to the mouse and stops at zero: with the edge at 100,
  // a mouse at 160 gives 60 and one at 90 gives 0.
  item.cxy = std::max<int>(0, pt.x - r.left);
  // The same structure is then passed to HeaderSetItem, so a width the parent changes here is the
  // one applied. A refusal ends the tracking and keeps the width reached so far.
  if (HeaderNotify(hwnd, HDN_TRACK, s->item, &item) != 0) {
    if ((s = HeaderStateOf(hwnd)) != nullptr)
      EndTracking(hwnd, s);
    return;
  }
  // The parent may have ended the gesture during the notification, for instance by taking the
  // capture, so track is tested again.
  if ((s = HeaderStateOf(hwnd)) != nullptr && s->track == HeaderTrack::kDivider)
    HeaderSetItem(hwnd, s->item, item);
}

// The mouse moves while an item is pressed: far enough, with HDS_DRAGDROP, the press becomes a
// drag unless the parent refuses it.
void TrackPress(HWND hwnd, HeaderState* s, POINT pt, DWORD style) {
  // The distance must exceed the system's value on one axis: with a limit of 4, the fifth pixel
  // starts the drag.
  const bool far = std::abs(pt.x - s->down.x) > GetSystemMetrics(SM_CXDRAG) ||
                   std::abs(pt.y - s->down.y) > GetSystemMetrics(SM_CYDRAG);
  if (far && (style & HDS_DRAGDROP) && !s->drag_refused) {
    if (HeaderNotify(hwnd, HDN_BEGINDRAG, s->item, nullptr) != 0) {
      // Remembered until the next press, so the parent is asked once and not on each further move.
      // The press goes on as a possible click.
      if ((s = HeaderStateOf(hwnd)) != nullptr)
        s->drag_refused = true;
    } else if ((s = HeaderStateOf(hwnd)) != nullptr) {
      s->track = HeaderTrack::kDrag;
      s->pressed = -1;
    }
  }
  if (s == nullptr)
    return;
  s->drag_x = pt.x;
  // The press shows only while the mouse stays on the pressed item.
  const HeaderHit hit = s->model.HitTest(pt, HeaderClientSize(hwnd));
  // Off the item the press is withdrawn, and coming back restores it. HeaderButtonUp compares this
  // value with the item, so letting go elsewhere doesn't click.
  const int pressed =
      s->track == HeaderTrack::kClick && (hit.flags & HHT_ONHEADER) && hit.item == s->item ? s->item
                                                                                           : -1;
  if (pressed != s->pressed || s->track == HeaderTrack::kDrag) {
    s->pressed = pressed;
    InvalidateRect(hwnd, nullptr, true);
  }
}

}  // namespace

// Called on each hot-tracked mouse move, so it repaints only when the item really changes; -1
// means none.
void HeaderSetHot(HWND hwnd, HeaderState* s, int hot) {
  if (s->hot == hot)
    return;
  s->hot = hot;
  InvalidateRect(hwnd, nullptr, true);
}

LRESULT HeaderButtonDown(HWND hwnd, LPARAM lp) {
  HeaderState* s = HeaderStateOf(hwnd);
  if (s == nullptr)
    return 0;
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const HeaderHit hit = s->model.HitTest(pt, HeaderClientSize(hwnd));
  // Dividers work whatever the style, while pressing an item further down needs HDS_BUTTONS.
  if (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
    HDITEM item;
    item.mask = HDI_WIDTH;
    item.cxy = s->model.Item(hit.item)->width;
    // The parent is asked before any state is set or the mouse captured, so a refusal leaves
    // nothing to undo.
    if (HeaderNotify(hwnd, HDN_BEGINTRACK, hit.item, &item) != 0)
      return 0;  // the parent refused the resize
    if ((s = HeaderStateOf(hwnd)) == nullptr)
      return 0;
    s->track = HeaderTrack::kDivider;
    s->item = hit.item;
    s->down = pt;
    // With the capture, moves and the release still arrive when the mouse leaves the narrow
    // header.
    SetCapture(hwnd);
    return 0;
  }
  if ((hit.flags & HHT_ONHEADER) && (GetWindowLong(hwnd, GWL_STYLE) & HDS_BUTTONS)) {
    s->track = HeaderTrack::kClick;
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

LRESULT HeaderMouseMove(HWND hwnd, WPARAM wp, LPARAM lp) {
  HeaderState* s = HeaderStateOf(hwnd);
  if (s == nullptr)
    return 0;
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  switch (s->track) {
    case HeaderTrack::kDivider:
      TrackDivider(hwnd, s, pt);
      return 0;
    case HeaderTrack::kClick:
      TrackPress(hwnd, s, pt, style);
      return 0;
    case HeaderTrack::kDrag:
      s->drag_x = pt.x;
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    case HeaderTrack::kNone:
      break;
  }
  // Reached only when no gesture is running; with the left button held from elsewhere, nothing
  // becomes hot.
  if ((style & HDS_HOTTRACK) && !(wp & MK_LBUTTON)) {
    const HeaderHit hit = s->model.HitTest(pt, HeaderClientSize(hwnd));
    HeaderSetHot(hwnd, s, (hit.flags & HHT_ONHEADER) ? hit.item : -1);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hwnd;
    // Windows drops a leave request once it has been delivered, so it is renewed on each move.
    // Without WM_MOUSELEAVE the last item would stay hot.
    TrackMouseEvent(&tme);
  }
  return 0;
}

// Arrows step through display positions, not indices. With order {2, 0, 1} and the focus on item
// 0, Right goes from position 1 to 2 and so to item 1.
void HeaderKeyDown(HWND hwnd, HeaderState* s, WPARAM vk) {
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
      // The parent may destroy the header in this notification, so the function returns right
      // after it without touching s.
      if ((GetWindowLong(hwnd, GWL_STYLE) & HDS_BUTTONS) && s->model.Item(s->focus) != nullptr)
        HeaderNotify(hwnd, HDN_ITEMCLICK, s->focus, nullptr, 0);
      return;
    default:
      return;
  }
  // The keys stop at both ends and don't wrap: Left at position 0 stays there.
  next = std::clamp(next, 0, static_cast<int>(order.size()) - 1);
  if (s->model.IndexAt(next) != s->focus) {
    s->focus = s->model.IndexAt(next);
    InvalidateRect(hwnd, nullptr, true);
  }
}

LRESULT HeaderButtonUp(HWND hwnd, LPARAM lp) {
  HeaderState* s = HeaderStateOf(hwnd);
  if (s == nullptr)
    return 0;
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // Copied before EndTracking resets them. The gesture is ended before the parent hears of it, so
  // a parent that opens a dialog in its handler doesn't do so with the mouse captured.
  const HeaderTrack track = s->track;
  const int item = s->item;
  const int pressed = s->pressed;
  EndTracking(hwnd, s);
  if (track == HeaderTrack::kDivider) {
    HDITEM it;
    it.mask = HDI_WIDTH;
    if ((s = HeaderStateOf(hwnd)) != nullptr && s->model.Item(item) != nullptr)
      it.cxy = s->model.Item(item)->width;
    HeaderNotify(hwnd, HDN_ENDTRACK, item, &it);
  } else if (track == HeaderTrack::kClick && pressed == item && item >= 0) {
    HeaderNotify(hwnd, HDN_ITEMCLICK, item, nullptr, 0);
  } else if (track == HeaderTrack::kDrag) {
    const int order = s->model.DropOrder(item, pt.x);
    HDITEM it;
    it.mask = HDI_ORDER;
    it.iOrder = order;
    // DropOrder gives -1 when the item no longer exists, and then no notification is sent. The
    // parent may refuse the drop or write another iOrder, which is the position used below.
    if (order >= 0 && HeaderNotify(hwnd, HDN_ENDDRAG, item, &it) == 0) {
      if ((s = HeaderStateOf(hwnd)) != nullptr && s->model.Item(item) != nullptr) {
        s->model.MoveToOrder(item, it.iOrder);
        InvalidateRect(hwnd, nullptr, true);
      }
    }
  }
  return 0;
}

}  // namespace win::detail
