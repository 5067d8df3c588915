// The list view's geometry: item and sub-item rectangles, hit tests, and the LVM_ messages
// that answer with places (item rectangles and positions, the origin, the view rectangle).
#include <algorithm>
#include <optional>

#include "platform/ui/commctrl.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/list_view_state.h"
#include "platform/ui/gdi.h"
#include "platform/ui/message_map.h"

namespace win::detail {
namespace {

// Without a small image list the width is 0, and the label starts at the column's left edge.
int IconWidth(const ListState* s) {
  return s->small != nullptr ? s->small->cx : 0;
}

// Returns the column's index, not its place on screen, so it stays right after columns are
// dragged. Spans leave out their right edge: with columns at 0 to 100 and 100 to 150, x = 100 hits
// the second. Beyond the last column the result is -1.
int SubItemAt(HWND hwnd, const ListState* s, int x) {
  const int n = Header_GetItemCount(s->header);
  for (int i = 0; i < n; ++i) {
    int l = 0;
    int r = 0;
    if (ColumnSpan(hwnd, s, i, &l, &r) && x >= l && x < r)
      return i;
  }
  return -1;
}

LRESULT OnItemRect(HWND hwnd, ListState* s, int item, RECT* r) {
  if (r == nullptr || item < 0 || item >= s->sel.Count())
    return FALSE;
  // The caller passes the wanted part in r->left, so it is read before the rectangle is
  // overwritten.
  const int code = r->left;
  RECT icon{};
  RECT label{};
  if (!ListSubItemRect(hwnd, item, 0, LVIR_ICON, &icon) ||
      !ListSubItemRect(hwnd, item, 0, LVIR_LABEL, &label)) {
    // No columns: the row is empty.
    const int y = s->Rows(s->sel.Count()).Top(item);
    *r = RECT{-s->scroll_x, y, -s->scroll_x, y + s->row_h};
    return TRUE;
  }
  switch (code) {
    case LVIR_ICON:
      *r = icon;
      return TRUE;
    case LVIR_LABEL:
      *r = label;
      return TRUE;
    case LVIR_SELECTBOUNDS:
      // Without full-row select the selectable part is the first column's icon and label together;
      // with it, the whole row.
      if (!(s->ex_style & LVS_EX_FULLROWSELECT)) {
        *r = RECT{icon.left, icon.top, label.right, label.bottom};
        return TRUE;
      }
      [[fallthrough]];
    default:
      // A code not handled above gets the whole row too.
      return ListSubItemRect(hwnd, item, 0, LVIR_BOUNDS, r) ? TRUE : FALSE;
  }
}

}  // namespace

bool ListSubItemRect(HWND hwnd, int item, int sub, int code, RECT* out) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || out == nullptr || item < 0 || item >= s->sel.Count())
    return false;
  int left = 0;
  int right = 0;
  // Fails when the header has no such column; OnItemRect relies on this to notice a list without
  // columns.
  if (!ColumnSpan(hwnd, s, sub, &left, &right))
    return false;
  const int y = s->Rows(s->sel.Count()).Top(item);
  // Only the first column has an icon, and it is never wider than the column: a 16-pixel icon in a
  // 10-pixel column takes 10 and leaves the label empty.
  const int icon = sub == 0 ? std::min(IconWidth(s), right - left) : 0;
  switch (code) {
    case LVIR_BOUNDS:
      if (sub == 0) {
        // Sub-item 0 stands for the whole row, as on the desktop.
        *out = RECT{-s->scroll_x, y, HeaderWidth(s) - s->scroll_x, y + s->row_h};
      } else {
        *out = RECT{left, y, right, y + s->row_h};
      }
      return true;
    case LVIR_ICON:
      *out = RECT{left, y, left + icon, y + s->row_h};
      return true;
    case LVIR_LABEL:
    // At this level the select bounds equal the label; OnItemRect works out its own wider answer.
    case LVIR_SELECTBOUNDS:
      *out = RECT{left + icon, y, right, y + s->row_h};
      return true;
    default:
      return false;
  }
}

int ListHitTest(HWND hwnd, LVHITTESTINFO* info, bool sub_items) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || info == nullptr)
    return -1;
  const SIZE client = ListClientSize(hwnd);
  const POINT pt = info->pt;
  // The results are reset first, so each early return leaves a consistent miss with iItem at -1.
  info->flags = 0;
  info->iItem = -1;
  info->iSubItem = 0;
  if (pt.x < 0)
    info->flags |= LVHT_TOLEFT;
  else if (pt.x >= client.cx)
    info->flags |= LVHT_TORIGHT;
  if (pt.y < 0)
    info->flags |= LVHT_ABOVE;
  else if (pt.y >= client.cy)
    info->flags |= LVHT_BELOW;
  // A point outside the client area is never matched to a row. Its flags can combine, for example
  // above and to the left.
  if (info->flags != 0)
    return -1;
  const int item = s->Rows(s->sel.Count()).ItemAt(pt.y);
  const int sub = s->header != nullptr ? SubItemAt(hwnd, s, pt.x) : -1;
  // A hit needs both a row and a column: space below the last row or to the right of the last
  // column counts as nowhere.
  if (item < 0 || sub < 0) {
    info->flags = LVHT_NOWHERE;
    return -1;
  }
  int left = 0;
  int right = 0;
  ColumnSpan(hwnd, s, 0, &left, &right);
  // The icon's left edge comes from the column's span, as the first column need not be leftmost.
  // Since sub is 0, the point already lies inside that column, so a wide icon cannot reach into
  // the next one.
  const bool in_icon = sub == 0 && pt.x < left + IconWidth(s);
  // A sub-item test accepts a cell in any column, whether or not full-row select is on.
  if (sub_items) {
    info->iSubItem = sub;
    info->flags = in_icon ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    info->iItem = item;
    return item;
  }
  // Without full-row select only the first column's cell is the item.
  if (sub != 0 && !(s->ex_style & LVS_EX_FULLROWSELECT)) {
    info->flags = LVHT_NOWHERE;
    return -1;
  }
  info->flags = in_icon ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  info->iItem = item;
  return item;
}

namespace {

// One geometry message to the list, as its handlers see it.
struct GeometryCall {
  HWND hwnd;
  ListState* s;

  LRESULT OnHitTest(WPARAM, LPARAM lp) {
    return ListHitTest(hwnd, reinterpret_cast<LVHITTESTINFO*>(lp), false);
  }
  LRESULT OnSubItemHitTest(WPARAM, LPARAM lp) {
    return ListHitTest(hwnd, reinterpret_cast<LVHITTESTINFO*>(lp), true);
  }
  LRESULT OnGetItemRect(WPARAM wp, LPARAM lp) {
    return OnItemRect(hwnd, s, static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
  }
  LRESULT OnGetSubItemRect(WPARAM wp, LPARAM lp) {
    auto* r = reinterpret_cast<RECT*>(lp);
    if (r == nullptr)
      return FALSE;
    // The caller passes the sub-item in r->top and the part in r->left. Both are handed over by
    // value, so writing the result into the same rectangle does no harm.
    return ListSubItemRect(hwnd, static_cast<int>(wp), r->top, r->left, r) ? TRUE : FALSE;
  }
  LRESULT OnGetItemPosition(WPARAM wp, LPARAM lp) {
    const int count = s->sel.Count();
    auto* pt = reinterpret_cast<POINT*>(lp);
    // The position is the row's top left corner, so only the row index is checked and no column
    // has to exist.
    if (pt == nullptr || static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count)
      return FALSE;
    *pt = POINT{-s->scroll_x, s->Rows(count).Top(static_cast<int>(wp))};
    return TRUE;
  }
  // Report and list views have no origin; the answer is FALSE, as on the desktop.
  LRESULT OnGetOrigin(WPARAM, LPARAM lp) {
    // The point is filled in with the scrolled distance in pixels even though the answer is FALSE.
    if (auto* pt = reinterpret_cast<POINT*>(lp))
      *pt = POINT{s->scroll_x, s->top * s->row_h};
    return FALSE;
  }
  LRESULT OnGetViewRect(WPARAM, LPARAM lp) {
    auto* r = reinterpret_cast<RECT*>(lp);
    if (r == nullptr)
      return FALSE;
    *r = RECT{-s->scroll_x, -s->top * s->row_h, HeaderWidth(s) - s->scroll_x,
              (s->sel.Count() - s->top) * s->row_h};
    return TRUE;
  }
};

const ProcMessageMap<GeometryCall>& GeometryMap() {
  static const auto map = ProcMessageMap<GeometryCall>::Builder()
                              .On(LVM_HITTEST, &GeometryCall::OnHitTest)
                              .On(LVM_SUBITEMHITTEST, &GeometryCall::OnSubItemHitTest)
                              .On(LVM_GETITEMRECT, &GeometryCall::OnGetItemRect)
                              .On(LVM_GETSUBITEMRECT, &GeometryCall::OnGetSubItemRect)
                              .On(LVM_GETITEMPOSITION, &GeometryCall::OnGetItemPosition)
                              .On(LVM_GETORIGIN, &GeometryCall::OnGetOrigin)
                              .On(LVM_GETVIEWRECT, &GeometryCall::OnGetViewRect)
                              .Build();
  return map;
}

}  // namespace

std::optional<LRESULT> ListGeometryMessage(HWND hwnd, ListState* s, UINT msg, WPARAM wp,
                                           LPARAM lp) {
  // The call needs no message number, because none of these handlers falls back on the default
  // handling.
  GeometryCall call{hwnd, s};
  return GeometryMap().TryDispatch(call, msg, wp, lp);
}

}  // namespace win::detail
