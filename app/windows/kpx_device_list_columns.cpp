// CKPXDeviceListView: the columns from the column configuration, their changes and the
// messages about the file.
#include "app/windows/kpx_device_list_view.h"

#include "app/text_utils.h"
#include "platform/ui/commctrl.h"
#include "res/strings/string_ids.h"
#include "ui/app_message_box.h"
#include "ui/msg_dlg_layout.h"

using namespace win;

namespace {

// Only a starting value: both places that insert a column set the width from its record
// afterwards.
constexpr int kNewColumnWidth = 80;

// The column table's record of a title; null for a title that names no column.
const ColumnSpec* SpecOf(const std::string& title) {
  const int index = ColumnTitleIndex(title);
  return index < 0 ? nullptr : &kColumns[static_cast<std::size_t>(index)];
}

// A title that is not in the column table is aligned left, as SpecOf then gives null.
int ListFormatOf(const std::string& title) {
  const ColumnSpec* spec = SpecOf(title);
  switch (spec ? spec->align : ColumnAlign::kLeft) {
    case ColumnAlign::kCenter:
      return LVCFMT_CENTER;
    case ColumnAlign::kRight:
      return LVCFMT_RIGHT;
    case ColumnAlign::kLeft:
      break;
  }
  return LVCFMT_LEFT;
}

// The header menu: every column of the table, in title order.
std::vector<lorvane::ui::ColumnMenuItem> ColumnMenuItems(
    const std::array<bool, COLUMN_COUNT>& shown_flags) {
  std::vector<lorvane::ui::ColumnMenuItem> items;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const ColumnSpec& spec = kColumns[i];
    lorvane::ui::ColumnMenuItem item;
    item.title = LoadTextById(spec.title_string);
    // A menu_string of 0 means that the menu uses the column's own title.
    item.text = spec.menu_string != 0 ? LoadTextById(spec.menu_string) : item.title;
    item.fixed = spec.always_in_menu;
    item.shown = shown_flags[i];
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

// Reads the records, fills the header menu and inserts the shown columns. The first shown_ entries
// of columns_ are the shown ones, and entry k is the list's column k; SetColumnShown, ApplyWidths
// and DrawRow index by the same rule, so a change to either side must keep them in step.
void CKPXDeviceListView::LoadColumns() {
  // SaveColumns uses ini_ without a test, so the controller must exist before a column change is
  // saved.
  if (!ini_)
    ini_ = std::make_unique<CIniController>();
  const LoadedColumns loaded = LoadColumnRecords(*ini_);
  columns_ = loaded.records;
  shown_ = loaded.shown;
  m_header.SetColumnMenu(ColumnMenuItems(loaded.shown_flags));
  if (loaded.message != 0)
    ShowColumnMessage(loaded.message);

  for (int k = 0; k < shown_; ++k) {
    LVCOLUMN column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = ListFormatOf(columns_[static_cast<std::size_t>(k)].title);
    column.cx = kNewColumnWidth;
    // LVCOLUMN has a non-const pointer because it also serves for reading a column back; inserting
    // only reads the text.
    column.pszText = const_cast<char*>(columns_[static_cast<std::size_t>(k)].title.c_str());
    column.iSubItem = k;
    ListView_InsertColumn(m_hWnd, k, &column);
  }
  column_order_.assign(static_cast<std::size_t>(shown_), 0);
  if (shown_ > 0)
    ListView_GetColumnOrderArray(m_hWnd, shown_, column_order_.data());
  // Redraw is off while the widths change one by one, so the list is repainted once at the end and
  // not after each column.
  SetRedraw(false);
  ApplyWidths();
  SetRedraw(true);
  Invalidate();
}

void CKPXDeviceListView::ApplyWidths() {
  // Widths go by column index, which a header drag does not change; only the display order moves.
  // The second limit in the loop keeps the index within the records.
  const int items = Header_GetItemCount(ListView_GetHeader(m_hWnd));
  for (int i = 0; i < items && i < COLUMN_COUNT; ++i)
    ListView_SetColumnWidth(m_hWnd, i, columns_[static_cast<std::size_t>(i)].width);
}

void CKPXDeviceListView::ReapplyWidths() {
  SetRedraw(false);
  ApplyWidths();
  Invalidate();
  SetRedraw(true);
}

void CKPXDeviceListView::SetColumnShown(const std::string& title, int shown) {
  const bool show = shown != 0;
  if (show) {
    // Taken before the call, because the new record lands at the old value of shown_, and that is
    // also its list index: with 5 columns shown it becomes record 5 and list column 5.
    const int position = shown_;
    if (!ShowColumnRecord(columns_, shown_, title))
      return;
    const ColumnRecord& record = columns_[static_cast<std::size_t>(position)];
    LVCOLUMN column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = ListFormatOf(record.title);
    column.cx = kNewColumnWidth;
    column.pszText = const_cast<char*>(record.title.c_str());
    column.iSubItem = position;
    ListView_InsertColumn(m_hWnd, position, &column);
    ListView_SetColumnWidth(m_hWnd, position, record.width);
  } else {
    const int position = HideColumnRecord(columns_, shown_, title);
    // A negative position means that no record was hidden, so the list, the menu and the file stay
    // untouched.
    if (position < 0)
      return;
    ListView_DeleteColumn(m_hWnd, position);
  }
  // The menu goes by the column's place in the table, not by its position in the list, which
  // shifts as columns come and go.
  const int index = ColumnTitleIndex(title);
  if (index >= 0)
    m_header.SetColumnMenuShown(static_cast<std::size_t>(index), show);
  // An inserted header item has no sort mark yet; if the list is sorted by that title, it gets its
  // arrow here.
  UpdateSortMarks();
  SaveColumns();
  Invalidate();
}

LRESULT CKPXDeviceListView::OnColumnOrderChanged(WPARAM, LPARAM) {
  // Entry p becomes the list index of the column at place p from the left: dragging the last of
  // three columns to the front gives 2, 0, 1. The records must take this order before SaveColumns
  // writes them.
  column_order_.assign(static_cast<std::size_t>(shown_), 0);
  if (shown_ > 0)
    ListView_GetColumnOrderArray(m_hWnd, shown_, column_order_.data());
  UpdateColumnOrders(columns_, shown_, column_order_);
  SaveColumns();
  Invalidate();
  return 0;
}

// A failed write is only reported; the columns keep their new state in memory and on the screen.
void CKPXDeviceListView::SaveColumns() {
  if (!ini_->Save(columns_))
    ShowColumnMessage(lorvane::res::IDS_CONFIG_WRITE_FAILED);
}

void CKPXDeviceListView::ShowColumnMessage(int message_id) {
  // The panel stays disabled while the box is open.
  const HWND panel = message_owner_ ? message_owner_ : GetParent();
  lorvane::ui::ShowAppMessage(GetTopLevelParent(), panel, message_id,
                              lorvane::res::IDS_CAPTION_ERROR, lorvane::ui::kMsgIconError);
}

// Comes from the records, not the header, so the panel's first sort has a title even when no
// column is shown.
std::string CKPXDeviceListView::GetFirstColumnTitle() const {
  return columns_[0].title;
}

// Reads the title back from the header control: at most 255 characters, and an empty text when the
// item cannot be read.
std::string CKPXDeviceListView::HeaderTitle(int item) const {
  char text[256] = {};
  HDITEM header_item;
  header_item.mask = HDI_TEXT;
  header_item.pszText = text;
  header_item.cchTextMax = static_cast<int>(sizeof text);
  if (!Header_GetItem(ListView_GetHeader(m_hWnd), item, &header_item))
    return {};
  return text;
}

std::vector<std::string> CKPXDeviceListView::HeaderTitles() const {
  std::vector<std::string> titles;
  const int items = Header_GetItemCount(ListView_GetHeader(m_hWnd));
  for (int i = 0; i < items; ++i)
    titles.push_back(HeaderTitle(i));
  return titles;
}

void CKPXDeviceListView::UpdateSortMarks() {
  const HWND header = ListView_GetHeader(m_hWnd);
  const int items = Header_GetItemCount(header);
  for (int i = 0; i < items; ++i) {
    HDITEM item;
    item.mask = HDI_FORMAT;
    // The present format is read first so that the alignment bits survive; only the image bits are
    // changed below.
    Header_GetItem(header, i, &item);
    item.mask = HDI_FORMAT | HDI_IMAGE;
    if (HeaderTitle(i) == model_.GetSortTitle()) {
      item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
      // Image 0 marks an ascending sort and image 1 a descending one, so the header's image list
      // must keep that order.
      item.iImage = model_.IsAscending() ? 0 : 1;
    } else {
      item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
      item.iImage = -1;
    }
    Header_SetItem(header, i, &item);
  }
}
