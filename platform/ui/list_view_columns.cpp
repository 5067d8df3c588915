// The list view's columns, held by its header child: LVM_ column messages as header items,
// the header's place above the rows, the columns' spans, and the header's notifications passed
// on to the list's parent (with LVN_COLUMNCLICK for a click).
#include <algorithm>
#include <optional>
#include <string>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/list_view_state.h"
#include "platform/ui/gdi.h"
#include "platform/ui/message_map.h"

namespace win::detail {
namespace {

// A heading cannot be supplied on demand: the callback marker counts as no text, just like a null
// pointer or a missing mask bit.
std::string TextOf(const LVCOLUMN& col) {
  return (col.mask & LVCF_TEXT) && col.pszText != nullptr && col.pszText != LPSTR_TEXTCALLBACK
             ? std::string(col.pszText)
             : std::string();
}

// LVCOLUMN fields as a header item.
HDITEM HeaderItemOf(const LVCOLUMN& col, std::string* text) {
  // Only the fields named in the mask are carried over, so setting a column leaves its other
  // properties alone. The item points into *text, which must outlive its use. LVCF_SUBITEM has no
  // counterpart here; a column's sub-item is its index.
  HDITEM it;
  if (col.mask & LVCF_WIDTH) {
    it.mask |= HDI_WIDTH;
    it.cxy = col.cx;
  }
  if (col.mask & LVCF_TEXT) {
    *text = TextOf(col);
    it.mask |= HDI_TEXT;
    it.pszText = text->data();
  }
  if (col.mask & LVCF_FMT) {
    it.mask |= HDI_FORMAT;
    // The alignment bits are copied as they are, while the image flags are translated one by one.
    // HDF_STRING is added so that the heading's text is shown.
    it.fmt = HDF_STRING | (col.fmt & LVCFMT_JUSTIFYMASK) |
             ((col.fmt & LVCFMT_IMAGE) ? HDF_IMAGE : 0) |
             ((col.fmt & LVCFMT_BITMAP_ON_RIGHT) ? HDF_BITMAP_ON_RIGHT : 0);
  }
  if (col.mask & LVCF_IMAGE) {
    it.mask |= HDI_IMAGE;
    it.iImage = col.iImage;
  }
  if (col.mask & LVCF_ORDER) {
    it.mask |= HDI_ORDER;
    it.iOrder = col.iOrder;
  }
  return it;
}

bool GetColumn(ListState* s, int index, LVCOLUMN* col) {
  if (col == nullptr)
    return false;
  HDITEM it;
  // The four plain fields are fetched regardless of what was asked, and only the requested ones
  // are copied below. Text goes straight into the caller's buffer.
  it.mask = HDI_WIDTH | HDI_FORMAT | HDI_IMAGE | HDI_ORDER;
  if (col->mask & LVCF_TEXT) {
    it.mask |= HDI_TEXT;
    it.pszText = col->pszText;
    it.cchTextMax = col->cchTextMax;
  }
  if (!Header_GetItem(s->header, index, &it))
    return false;
  if (col->mask & LVCF_WIDTH)
    col->cx = it.cxy;
  if (col->mask & LVCF_FMT) {
    col->fmt = (it.fmt & HDF_JUSTIFYMASK) | ((it.fmt & HDF_IMAGE) ? LVCFMT_IMAGE : 0) |
               ((it.fmt & HDF_BITMAP_ON_RIGHT) ? LVCFMT_BITMAP_ON_RIGHT : 0);
  }
  // The sub-item number is not stored anywhere; the column's index is the answer.
  if (col->mask & LVCF_SUBITEM)
    col->iSubItem = index;
  if (col->mask & LVCF_IMAGE)
    col->iImage = it.iImage;
  if (col->mask & LVCF_ORDER)
    col->iOrder = it.iOrder;
  return true;
}

}  // namespace

bool IsReport(HWND hwnd) {
  // The view type is a number within the style, not a single flag. LVS_LIST (3) contains the bit
  // of LVS_REPORT (1), so testing that bit alone would take a list view for a report.
  return (GetWindowLong(hwnd, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
}

// Takes the furthest right edge rather than the last item's, because dragging can put any column
// last. With widths 100 and 50 swapped on screen, item 0 spans 50 to 150 and the result is 150. No
// columns give 0.
int HeaderWidth(const ListState* s) {
  int w = 0;
  const int n = Header_GetItemCount(s->header);
  for (int i = 0; i < n; ++i) {
    RECT r{};
    if (Header_GetItemRect(s->header, i, &r))
      w = std::max<int>(w, r.right);
  }
  return w;
}

// Column span in list client coordinates.
bool ColumnSpan(HWND, const ListState* s, int sub, int* left, int* right) {
  // Item rectangles are relative to the header, which itself sits scroll_x pixels to the left. A
  // column at 120 to 200 with scroll_x 50 therefore spans 70 to 150. On failure the outputs are
  // left untouched.
  RECT r{};
  if (s->header == nullptr || !Header_GetItemRect(s->header, sub, &r))
    return false;
  *left = r.left - s->scroll_x;
  *right = r.right - s->scroll_x;
  return true;
}

void PlaceHeader(HWND hwnd, ListState* s, SIZE client) {
  if (s->header == nullptr)
    return;
  const bool shown = IsReport(hwnd) && !(GetWindowLong(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER);
  if (!shown) {
    // With no header shown, no height is kept for it above the rows.
    s->header_h = 0;
    ShowWindow(s->header, SW_HIDE);
    return;
  }
  // Starting the area at -scroll_x moves the header along with the rows, so the headings stay
  // above their columns.
  RECT area{-s->scroll_x, 0, client.cx, client.cy};
  WINDOWPOS pos;
  HDLAYOUT layout{&area, &pos};
  Header_Layout(s->header, &layout);
  // The layout request is a message to the header, so the state is fetched again before it is
  // written. The height is stored before SetWindowPos, which sends messages of its own.
  if ((s = ListOf(hwnd)) == nullptr)
    return;
  s->header_h = pos.cy;
  SetWindowPos(s->header, nullptr, pos.x, pos.y, pos.cx, pos.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT ListHeaderNotify(HWND hwnd, NMHDR* hdr) {
  const HWND parent = GetParent(hwnd);
  // The notification goes on unchanged, still naming the header as its sender, and the parent's
  // answer is returned to the header.
  auto forward = [&] {
    return parent != nullptr
               ? SendMessage(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr))
               : 0;
  };
  switch (hdr->code) {
    // The parent hears of the change first; then the rows are laid out to the new widths.
    case HDN_ITEMCHANGED: {
      const LRESULT r = forward();
      ListLayout(hwnd);
      InvalidateRect(hwnd, nullptr, true);
      return r;
    }
    // A non-zero answer from the parent refuses the new order, so there is nothing to lay out
    // again.
    case HDN_ENDDRAG: {
      const LRESULT r = forward();
      // The header applies the new order after this returns.
      if (r == 0)
        PostMessage(hwnd, kLvmColumnsMoved, 0, 0);
      return r;
    }
    case HDN_ITEMCLICK: {
      const LRESULT r = forward();
      if (!(GetWindowLong(hwnd, GWL_STYLE) & LVS_NOSORTHEADER)) {
        NMLISTVIEW nm;
        // The click belongs to a column and to no row, hence -1. The parent receives the header's
        // own click first and this one second, unless LVS_NOSORTHEADER is set.
        nm.iItem = -1;
        nm.iSubItem = reinterpret_cast<NMHEADER*>(hdr)->iItem;
        ListNotify(hwnd, LVN_COLUMNCLICK, &nm.hdr);
      }
      return r;
    }
    default:
      return forward();
  }
}

namespace {

// The header changed: the rows follow its new items.
void Relayout(HWND hwnd) {
  ListLayout(hwnd);
  InvalidateRect(hwnd, nullptr, true);
}

// The width that fits column index's heading (automatic widths).
int HeadingFit(HWND hwnd, HWND header, int index) {
  // The buffer starts zeroed, so a heading without text measures as empty. Up to 259 bytes are
  // measured, and 12 pixels are added to the text: 48 pixels of text give a width of 60.
  char buf[260] = {};
  HDITEM t;
  t.mask = HDI_TEXT;
  t.pszText = buf;
  t.cchTextMax = sizeof buf;
  Header_GetItem(header, index, &t);
  HDC dc = GetDC(hwnd);
  SIZE ext{};
  GetTextExtentPoint32(dc, buf, &ext);
  ReleaseDC(hwnd, dc);
  return ext.cx + 12;
}

// One column message to the list, as its handlers see it.
struct ColumnCall {
  HWND hwnd;
  UINT msg;
  ListState* s;

  LRESULT OnInsertColumn(WPARAM wp, LPARAM lp) {
    const auto* col = reinterpret_cast<const LVCOLUMN*>(lp);
    if (col == nullptr)
      return -1;
    std::string text;
    HDITEM it = HeaderItemOf(*col, &text);
    // A format is sent in any case, so a column inserted without LVCF_FMT shows its text aligned
    // left.
    it.mask |= HDI_FORMAT;
    if (!(col->mask & LVCF_FMT))
      it.fmt = HDF_STRING | HDF_LEFT;
    const int index = Header_InsertItem(s->header, static_cast<int>(wp), &it);
    Relayout(hwnd);
    return index;
  }
  LRESULT OnDeleteColumn(WPARAM wp, LPARAM) {
    const bool ok = Header_DeleteItem(s->header, static_cast<int>(wp));
    Relayout(hwnd);
    return ok ? TRUE : FALSE;
  }
  LRESULT OnGetColumn(WPARAM wp, LPARAM lp) {
    return GetColumn(s, static_cast<int>(wp), reinterpret_cast<LVCOLUMN*>(lp)) ? TRUE : FALSE;
  }
  LRESULT OnSetColumn(WPARAM wp, LPARAM lp) {
    const auto* col = reinterpret_cast<const LVCOLUMN*>(lp);
    if (col == nullptr)
      return FALSE;
    std::string text;
    const HDITEM it = HeaderItemOf(*col, &text);
    // No layout is done here: when the header reports the change with HDN_ITEMCHANGED,
    // ListHeaderNotify does it.
    return Header_SetItem(s->header, static_cast<int>(wp), &it) ? TRUE : FALSE;
  }
  LRESULT OnGetColumnWidth(WPARAM wp, LPARAM) {
    HDITEM it;
    it.mask = HDI_WIDTH;
    // A missing column gives 0, the same as a column of no width.
    return Header_GetItem(s->header, static_cast<int>(wp), &it) ? it.cxy : 0;
  }
  LRESULT OnSetColumnWidth(WPARAM wp, LPARAM lp) {
    HDITEM it;
    it.mask = HDI_WIDTH;
    // The low 16 bits are read as signed, so -1, arriving as 0xFFFF, stays -1 instead of becoming
    // 65535. Any negative width asks for a fit to the heading; the cell texts are not measured.
    it.cxy = static_cast<short>(LOWORD(lp));
    if (it.cxy < 0)
      it.cxy = HeadingFit(hwnd, s->header, static_cast<int>(wp));
    return Header_SetItem(s->header, static_cast<int>(wp), &it) ? TRUE : FALSE;
  }
  LRESULT OnGetColumnOrder(WPARAM wp, LPARAM lp) {
    return SendMessage(s->header, HDM_GETORDERARRAY, wp, lp);
  }
  LRESULT OnSetColumnOrder(WPARAM wp, LPARAM lp) {
    const LRESULT r = SendMessage(s->header, HDM_SETORDERARRAY, wp, lp);
    // A new order leaves the total width as it was, so a repaint is enough.
    InvalidateRect(hwnd, nullptr, true);
    return r;
  }
  LRESULT OnGetHeader(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(s->header); }
  // Posted by ListHeaderNotify at the end of a drag, so by now the header has its new order.
  LRESULT OnColumnsMoved(WPARAM, LPARAM) {
    Relayout(hwnd);
    return 0;
  }
};

const ProcMessageMap<ColumnCall>& ColumnMap() {
  static const auto map = ProcMessageMap<ColumnCall>::Builder()
                              .On(LVM_INSERTCOLUMN, &ColumnCall::OnInsertColumn)
                              .On(LVM_DELETECOLUMN, &ColumnCall::OnDeleteColumn)
                              .On(LVM_GETCOLUMN, &ColumnCall::OnGetColumn)
                              .On(LVM_SETCOLUMN, &ColumnCall::OnSetColumn)
                              .On(LVM_GETCOLUMNWIDTH, &ColumnCall::OnGetColumnWidth)
                              .On(LVM_SETCOLUMNWIDTH, &ColumnCall::OnSetColumnWidth)
                              .On(LVM_GETCOLUMNORDERARRAY, &ColumnCall::OnGetColumnOrder)
                              .On(LVM_SETCOLUMNORDERARRAY, &ColumnCall::OnSetColumnOrder)
                              .On(LVM_GETHEADER, &ColumnCall::OnGetHeader)
                              .On(kLvmColumnsMoved, &ColumnCall::OnColumnsMoved)
                              .Build();
  return map;
}

}  // namespace

// An empty result means that the message is not a column message, and the caller tries the next
// table.
std::optional<LRESULT> ListColumnMessage(HWND hwnd, ListState* s, UINT msg, WPARAM wp, LPARAM lp) {
  ColumnCall call{hwnd, msg, s};
  return ColumnMap().TryDispatch(call, msg, wp, lp);
}

}  // namespace win::detail
