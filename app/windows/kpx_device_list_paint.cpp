// CKPXDeviceListView: rows drawn in the dark skin and the background below them.
#include "app/windows/kpx_device_list_view.h"

#include <algorithm>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "ui/skin.h"

using namespace win;

namespace {

namespace skin = lorvane::ui::skin;
constexpr COLORREF kRowText = skin::kText;
constexpr COLORREF kEvenRow = skin::kRowEven;
constexpr COLORREF kOddRow = skin::kRowOdd;
constexpr COLORREF kAboveRows = skin::kPanel;
constexpr COLORREF kFrame = skin::kPanelEdgeDark;

// Used for the rows and for the stripes behind them, so both agree on the colour of a given row
// number.
COLORREF RowColour(int row) {
  return row % 2 == 0 ? kEvenRow : kOddRow;
}

// DrawRow writes the cells itself, so the alignment given to the list column does not reach them.
// This must match ListFormatOf, or cells and headings part.
UINT CellAlign(const std::string& title) {
  const int index = ColumnTitleIndex(title);
  switch (index < 0 ? ColumnAlign::kLeft : kColumns[static_cast<std::size_t>(index)].align) {
    case ColumnAlign::kCenter:
      return DT_CENTER;
    case ColumnAlign::kRight:
      return DT_RIGHT;
    case ColumnAlign::kLeft:
      break;
  }
  return DT_LEFT;
}

}  // namespace

// Each stage asks for the next: the list's prepaint requests notices per item, and the item's
// prepaint requests one after painting. Only then does DrawRow run, covering what the control
// drew, so without either request the rows would keep the control's look.
bool CKPXDeviceListView::OnCustomDraw(NMHDR* nm, LRESULT* result) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT: {
      const int row = static_cast<int>(draw->nmcd.dwItemSpec);
      draw->clrText = kRowText;
      draw->clrTextBk = RowColour(row);
      *result = CDRF_NOTIFYPOSTPAINT;
      return true;
    }
    case CDDS_ITEMPOSTPAINT:
      DrawRow(draw->nmcd.hdc, static_cast<int>(draw->nmcd.dwItemSpec));
      *result = CDRF_DODEFAULT;
      return true;
    default:
      *result = CDRF_DODEFAULT;
      return true;
  }
}

void CKPXDeviceListView::DrawRow(HDC dc, int row) {
  // Keeps the index into the model's rows in range, and returns before SaveDC so that no restore
  // is owed.
  if (row < 0 || static_cast<std::size_t>(row) >= model_.GetCount())
    return;
  const int saved = SaveDC(dc);
  const UINT state =
      ListView_GetItemState(m_hWnd, row, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED);
  const bool focused = GetFocus() == m_hWnd;
  // A drop target is always highlighted; a selected row only while the list has the keyboard or
  // its style keeps the selection visible.
  const bool highlighted =
      (state & LVIS_DROPHILITED) ||
      ((state & LVIS_SELECTED) && (focused || (GetStyle() & LVS_SHOWSELALWAYS)));
  RECT bounds{};
  ListView_GetItemRect(m_hWnd, row, &bounds, LVIR_BOUNDS);
  FillSolidRect(
      dc, &bounds,
      highlighted ? (focused ? m_crSelectedFocused : m_crSelectedUnfocused) : RowColour(row));
  // One focus mark on the screen: the row's only while the list has the keyboard.
  if ((state & LVIS_FOCUSED) && focused)
    DrawFocusRect(dc, &bounds);

  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  // Centres the text, since DrawText is not asked to: a 20-pixel row with a 14-pixel font would
  // leave 3 pixels above and below.
  const int inset_y = (kRowHeight - metrics.tmHeight) / 2;
  SetTextColor(dc, kRowText);
  SetBkMode(dc, TRANSPARENT);
  const auto& detail = *model_.GetRows()[static_cast<std::size_t>(row)];
  std::vector<int> order(static_cast<std::size_t>(shown_), 0);
  if (shown_ > 0)
    ListView_GetColumnOrderArray(m_hWnd, shown_, order.data());
  for (const int column : order) {
    // Keeps the index within the shown records, whatever the control returned.
    if (column < 0 || column >= shown_)
      continue;
    RECT cell{};
    // For column 0, LVIR_BOUNDS would give the whole row; LVIR_LABEL gives only the cell.
    ListView_GetSubItemRect(m_hWnd, row, column, LVIR_LABEL, &cell);
    cell.left += 2;
    cell.right -= 2;
    cell.top += inset_y;
    cell.bottom -= inset_y;
    const std::string& title = columns_[static_cast<std::size_t>(column)].title;
    // DT_NOPREFIX draws an "&" in a camera's text as it is instead of underlining the next letter;
    // text too wide for the cell ends in an ellipsis.
    DrawText(dc, CDeviceRowModel::CellText(detail, title), &cell,
             CellAlign(title) | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  RestoreDC(dc, saved);
}

// Paints the strip above the rows, then stripes down to the bottom edge, then the frame. The frame
// comes last because the stripes span the full width and would cover its sides.
LRESULT CKPXDeviceListView::OnEraseBkgnd(WPARAM wp, LPARAM) {
  const HDC dc = reinterpret_cast<HDC>(wp);
  RECT client;
  GetClientRect(&client);
  // The stripes continue the rows below the last one, so they start where row 0 stands. That
  // is remembered once there are rows; before, a guess below the header stands in (remembered,
  // it put every stripe 2 pixels below its row and made the last row look 2 pixels taller).
  int first_row_top = first_row_top_;
  // A negative value means that the position of row 0 has not been read yet.
  if (first_row_top < 0) {
    RECT first{};
    if (model_.GetCount() > 0 && ListView_GetItemRect(m_hWnd, 0, &first, LVIR_BOUNDS)) {
      first_row_top_ = first_row_top = first.top;
    } else {
      RECT header_item{};
      Header_GetItemRect(ListView_GetHeader(m_hWnd), 0, &header_item);
      first_row_top = header_item.bottom + 2;
    }
  }
  const int top_row = ListView_GetTopIndex(m_hWnd);
  const RECT above{client.left, client.top, client.right, first_row_top};
  FillSolidRect(dc, &above, kAboveRows);
  // Stripes start with the colour of the topmost visible row: scrolled to row 7, the first band is
  // an odd one, so the bands below the last row carry on its pattern.
  int row = top_row;
  for (int y = first_row_top; y < client.bottom; y += kRowHeight, ++row) {
    // The last band is cut at the client edge when less than a full row is left.
    const RECT band{client.left, y, client.right, std::min<LONG>(y + kRowHeight, client.bottom)};
    FillSolidRect(dc, &band, RowColour(row));
  }
  const HBRUSH frame = CreateSolidBrush(kFrame);
  FrameRect(dc, &client, frame);
  // A new brush is made for every erase, so keeping it would use up GDI objects.
  DeleteObject(frame);
  // Tells the system that the background is done, so it does not erase it again.
  return TRUE;
}
