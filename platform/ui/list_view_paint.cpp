// Painting of the list view: the custom-draw stages (pre-paint, item pre-paint with text and
// background colours, item post-paint, post-paint) around the default row drawing, which asks
// the parent for the texts of the cells it paints and of no others.
#include <algorithm>
#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/list_view_state.h"
#include "platform/ui/gdi.h"

namespace win::detail {
namespace {

// A column's horizontal place after scrolling. The index is the header item's own number, not its
// display position, so it still names the right cell text after columns are reordered.
struct Column {
  int index;
  int left;
  int right;
  int fmt;
};

// Columns in display order that cross the band [x0, x1), in client coordinates.
std::vector<Column> VisibleColumns(const ListState* s, int x0, int x1) {
  std::vector<Column> out;
  if (s->header == nullptr)
    return out;
  const int n = Header_GetItemCount(s->header);
  std::vector<int> order(static_cast<std::size_t>(n));
  if (n == 0 || !Header_GetOrderArray(s->header, n, order.data()))
    return out;
  for (int index : order) {
    RECT r{};
    HDITEM it;
    it.mask = HDI_FORMAT;
    if (!Header_GetItemRect(s->header, index, &r) || !Header_GetItem(s->header, index, &it))
      continue;
    // Header positions do not include the scroll offset here. At scroll_x 50, a column at 40 to
    // 140 becomes -10 to 90 and still crosses a band starting at 0.
    const int left = r.left - s->scroll_x;
    const int right = r.right - s->scroll_x;
    if (right > left && right > x0 && left < x1)
      out.push_back(Column{index, left, right, it.fmt});
  }
  return out;
}

// The answer is a set of CDRF_ bits. Handlers reply by changing the structure too, so the caller
// reads the colours back from the same cd.
LRESULT CustomDraw(HWND hwnd, NMLVCUSTOMDRAW* cd, DWORD stage) {
  cd->nmcd.dwDrawStage = stage;
  return ListNotify(hwnd, NM_CUSTOMDRAW, &cd->nmcd.hdr);
}

void DrawRow(HWND hwnd, HDC dc, ListState* s, int item, const RECT& bounds, COLORREF text_color,
             COLORREF back, const std::vector<Column>& cols) {
  const UINT state = s->sel.State(item);
  const bool focused = GetFocus() == hwnd;
  // A drop highlight shows regardless of focus, while a selection needs the focus or
  // LVS_SHOWSELALWAYS. Without focus both use the shadow colour.
  const bool highlighted = (state & LVIS_DROPHILITED) ||
                           ((state & LVIS_SELECTED) &&
                            (focused || (GetWindowLong(hwnd, GWL_STYLE) & LVS_SHOWSELALWAYS)));
  const COLORREF hilite = focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNSHADOW);
  const bool full_row = (s->ex_style & LVS_EX_FULLROWSELECT) != 0;
  // CLR_NONE means no row fill, which leaves whatever is already behind the text.
  if (back != CLR_NONE) {
    RECT r = bounds;
    FillSolidRect(dc, &r, back);
  }
  SetBkMode(dc, TRANSPARENT);
  const int icon = s->small != nullptr ? s->small->cx : 0;
  for (const Column& col : cols) {
    RECT cell{col.left, bounds.top, col.right, bounds.bottom};
    // Column 0 starts after the icon, so its highlight leaves the icon strip uncovered. The min
    // keeps the cell from turning inside out when the column is narrower than the icon.
    if (col.index == 0)
      cell.left = std::min<int>(cell.right, cell.left + icon);
    if (highlighted && (full_row || col.index == 0))
      FillSolidRect(dc, &cell, hilite);
    const bool light = highlighted && (full_row || col.index == 0);
    SetTextColor(dc, light ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_color);
    const std::string text = ListCellText(hwnd, item, col.index);
    // Fetching the text can run parent code that destroys the list, so the state is looked up
    // again before any further use. ListPaint repeats the lookup after this function returns.
    if ((s = ListOf(hwnd)) == nullptr)
      return;
    RECT tr = cell;
    tr.left += 6;
    tr.right -= 6;
    const int just = col.fmt & HDF_JUSTIFYMASK;
    const UINT align = just == HDF_CENTER ? DT_CENTER : just == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
    if (tr.right > tr.left && !text.empty()) {
      DrawText(dc, text, &tr, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | align);
    }
  }
  // Drawn last, because the cell fills above would paint over the focus frame.
  if (item == s->sel.Focus() && focused) {
    RECT r = bounds;
    DrawFocusRect(dc, &r);
  }
}

}  // namespace

void ListEraseBackground(HWND hwnd, HDC dc) {
  ListState* s = ListOf(hwnd);
  if (s == nullptr || dc == nullptr)
    return;
  RECT r{};
  GetClientRect(hwnd, &r);
  FillSolidRect(dc, &r, s->bk);
}

void ListPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  ListState* s = ListOf(hwnd);
  if (dc == nullptr || s == nullptr) {
    // Win32 requires an EndPaint for each BeginPaint, so the early exits make the call as well.
    EndPaint(hwnd, &ps);
    return;
  }
  s->dispinfo_requests = 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  NMLVCUSTOMDRAW cd;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  // This answer governs the whole paint: it can skip the default drawing, and it decides whether
  // the item stages and the final post-paint are sent.
  const LRESULT pre = CustomDraw(hwnd, &cd, CDDS_PREPAINT);
  if ((s = ListOf(hwnd)) == nullptr || (pre & CDRF_SKIPDEFAULT) ||
      (GetWindowLong(hwnd, GWL_STYLE) & LVS_TYPEMASK) != LVS_REPORT) {
    EndPaint(hwnd, &ps);
    return;
  }
  // Only the rows and columns inside the area being painted.
  const RECT& area = ps.rcPaint;
  int first = 0;
  int end = 0;
  s->Rows(s->sel.Count()).Visible(std::max<int>(area.top, s->header_h), area.bottom, &first, &end);
  // Worked out once, before the rows, and shared by all of them. Column changes made by a handler
  // during this paint therefore do not show until the next one.
  const std::vector<Column> cols = VisibleColumns(s, area.left, area.right);
  const bool has_focus = GetFocus() == hwnd;
  for (int item = first; item < end; ++item) {
    RECT bounds{};
    if (!ListSubItemRect(hwnd, item, 0, LVIR_BOUNDS, &bounds))
      break;
    const UINT state = s->sel.State(item);
    // One cd serves every row, so these fields are set afresh each time. Otherwise a colour the
    // parent chose for one row would carry over to the next.
    cd.nmcd.rc = bounds;
    cd.nmcd.dwItemSpec = static_cast<UINT_PTR>(item);
    cd.nmcd.uItemState = ((state & LVIS_SELECTED) ? CDIS_SELECTED : 0) |
                         ((state & LVIS_FOCUSED) && has_focus ? CDIS_FOCUS : 0);
    cd.nmcd.lItemlParam = 0;
    cd.clrText = s->text;
    cd.clrTextBk = s->text_bk;
    cd.iSubItem = 0;
    LRESULT answer = CDRF_DODEFAULT;
    if (pre & CDRF_NOTIFYITEMDRAW) {
      // Restoring the DC undoes whatever the handler selected or set on it. Its colour choices
      // survive because they travel in cd.clrText and cd.clrTextBk.
      const int saved = SaveDC(dc);
      answer = CustomDraw(hwnd, &cd, CDDS_ITEMPREPAINT);
      RestoreDC(dc, saved);
      if ((s = ListOf(hwnd)) == nullptr)
        break;
    }
    if (!(answer & CDRF_SKIPDEFAULT)) {
      const int saved = SaveDC(dc);
      DrawRow(hwnd, dc, s, item, bounds, cd.clrText, cd.clrTextBk, cols);
      RestoreDC(dc, saved);
      if ((s = ListOf(hwnd)) == nullptr)
        break;
    }
    // Independent of CDRF_SKIPDEFAULT: a parent that draws the row itself can still ask for the
    // post-paint stage.
    if (answer & CDRF_NOTIFYPOSTPAINT) {
      cd.nmcd.rc = bounds;
      CustomDraw(hwnd, &cd, CDDS_ITEMPOSTPAINT);
      if ((s = ListOf(hwnd)) == nullptr)
        break;
    }
  }
  // A null s means the list went away during the loop, so no further notification is sent, but the
  // paint is still ended.
  if (s != nullptr && (pre & CDRF_NOTIFYPOSTPAINT)) {
    cd.nmcd.rc = client;
    cd.nmcd.dwItemSpec = 0;
    CustomDraw(hwnd, &cd, CDDS_POSTPAINT);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace win::detail
