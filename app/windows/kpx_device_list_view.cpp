#include "app/windows/kpx_device_list_view.h"

#include <algorithm>
#include <cstring>

#include "app/device_messages.h"
#include "app/home_page.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/menu.h"
#include "ui/color_menu.h"
#include "res/strings/string_ids.h"
#include "settings/windows/msg_dlg.h"

namespace {

using namespace win;

constexpr COLORREF kRowText = RGB(236, 236, 236);
constexpr COLORREF kEvenRow = RGB(48, 48, 48);
constexpr COLORREF kOddRow = RGB(59, 59, 59);
constexpr COLORREF kAboveRows = RGB(38, 38, 38);
constexpr COLORREF kFrame = RGB(22, 22, 22);
constexpr int kRowPitch = 21;
constexpr int kRowImageHeight = 20;
constexpr int kNewColumnWidth = 80;
constexpr int kMenuSingle = 199;
constexpr int kMenuMulti = 300;
constexpr int kMessageBoxError = 100;

COLORREF RowColour(int row) {
  return row % 2 == 0 ? kEvenRow : kOddRow;
}

CMsgDlg* g_message_box = nullptr;

}  // namespace

void CKPXDeviceListView::SetProgramMessageBox(CMsgDlg* box) {
  g_message_box = box;
}

CKPXDeviceListView::CKPXDeviceListView() = default;

CKPXDeviceListView::~CKPXDeviceListView() {
  DestroyDetached();
  if (row_height_images_)
    ImageList_Destroy(row_height_images_);
}

const MessageMap* CKPXDeviceListView::GetMessageMap() const {
  static const MessageMap map =
      MessageMapOf<CKPXDeviceListView>(CListCtrlEx::GetMessageMap())
          .On(WM_CREATE, &CKPXDeviceListView::OnCreate)
          .On(WM_LIST_SELECTION_CHANGED, &CKPXDeviceListView::OnSelectionChanged)
          .On(WM_COLUMN_ORDER_CHANGED, &CKPXDeviceListView::OnColumnOrderChanged)
          .On(WM_RBUTTONDOWN, &CKPXDeviceListView::OnRButtonDown)
          .On(WM_INITMENUPOPUP, &CKPXDeviceListView::OnInitMenuPopup)
          .On(WM_MENUCHAR, &CKPXDeviceListView::OnMenuChar)
          .On(WM_ERASEBKGND, &CKPXDeviceListView::OnEraseBkgnd)
          .On(WM_NOTIFY, &CKPXDeviceListView::OnHeaderNotify)
          .OnCommandRange(ID_OPEN_HOME_PAGE, ID_COPY_ROWS, &CKPXDeviceListView::OnListCommand)
          .OnReflectNotify(NM_CLICK, &CKPXDeviceListView::OnClick)
          .OnReflectNotify(LVN_GETDISPINFO, &CKPXDeviceListView::OnGetDispInfo)
          .OnReflectNotify(LVN_COLUMNCLICK, &CKPXDeviceListView::OnColumnClick)
          .OnReflectNotify(NM_DBLCLK, &CKPXDeviceListView::OnDblClk)
          .OnReflectNotify(NM_CUSTOMDRAW, &CKPXDeviceListView::OnCustomDraw)
          .Build();
  return &map;
}

LRESULT CKPXDeviceListView::OnCreate(WPARAM wp, LPARAM lp) {
  const LRESULT result = CListCtrlEx::OnCreate(wp, lp);
  if (result == -1)
    return -1;
  // A 1 x 20 image list makes every row 20 pixels high.
  row_height_images_ = ImageList_Create(1, kRowImageHeight, ILC_COLOR24 | ILC_MASK, 5, 5);
  ListView_SetImageList(m_hWnd, row_height_images_, LVSIL_SMALL);
  LoadColumns();
  UpdateSortMarks();
  return result;
}

// ---- Columns ----

void CKPXDeviceListView::LoadColumns() {
  if (!ini_)
    ini_ = std::make_unique<CIniController>();
  const LoadedColumns loaded = LoadColumnRecords(*ini_);
  columns_ = loaded.records;
  shown_ = loaded.shown;
  for (int i = 0; i < COLUMN_COUNT; ++i)
    m_header.m_shown[i] = loaded.shown_flags[static_cast<std::size_t>(i)] ? 1 : 0;
  if (loaded.message != 0)
    ShowColumnMessage(loaded.message);

  for (int k = 0; k < shown_; ++k) {
    LVCOLUMN column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = kNewColumnWidth;
    column.pszText = const_cast<char*>(columns_[static_cast<std::size_t>(k)].title.c_str());
    column.iSubItem = k;
    ListView_InsertColumn(m_hWnd, k, &column);
  }
  column_order_.assign(static_cast<std::size_t>(shown_), 0);
  if (shown_ > 0)
    ListView_GetColumnOrderArray(m_hWnd, shown_, column_order_.data());
  SetRedraw(false);
  ApplyWidths();
  SetRedraw(true);
  Invalidate();
}

void CKPXDeviceListView::ApplyWidths() {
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
    const int position = shown_;
    if (!ShowColumnRecord(columns_, shown_, title))
      return;
    const ColumnRecord& record = columns_[static_cast<std::size_t>(position)];
    LVCOLUMN column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = kNewColumnWidth;
    column.pszText = const_cast<char*>(record.title.c_str());
    column.iSubItem = position;
    ListView_InsertColumn(m_hWnd, position, &column);
    ListView_SetColumnWidth(m_hWnd, position, record.width);
  } else {
    const int position = HideColumnRecord(columns_, shown_, title);
    if (position < 0)
      return;
    ListView_DeleteColumn(m_hWnd, position);
  }
  const int index = ColumnTitleIndex(title);
  if (index >= 0)
    m_header.m_shown[index] = show ? 1 : 0;
  UpdateSortMarks();
  SaveColumns();
  Invalidate();
}

LRESULT CKPXDeviceListView::OnColumnOrderChanged(WPARAM, LPARAM) {
  column_order_.assign(static_cast<std::size_t>(shown_), 0);
  if (shown_ > 0)
    ListView_GetColumnOrderArray(m_hWnd, shown_, column_order_.data());
  UpdateColumnOrders(columns_, shown_, column_order_);
  SaveColumns();
  Invalidate();
  return 0;
}

void CKPXDeviceListView::SaveColumns() {
  if (!ini_->Save(columns_))
    ShowColumnMessage(lorvane::res::IDS_CONFIG_WRITE_FAILED);
}

void CKPXDeviceListView::ShowColumnMessage(int message_id) {
  // The panel stays disabled while the box is open.
  const HWND panel = message_owner_ ? message_owner_ : GetParent();
  const bool was_disabled = panel && win::EnableWindow(panel, false);
  if (g_message_box) {
    g_message_box->ShowMessage(message_id, lorvane::res::IDS_CAPTION_ERROR, kMessageBoxError);
  } else {
    CMsgDlg box(GetTopLevelParent());
    box.ShowMessage(message_id, lorvane::res::IDS_CAPTION_ERROR, kMessageBoxError);
  }
  if (panel && !was_disabled)
    win::EnableWindow(panel, true);
}

std::string CKPXDeviceListView::GetFirstColumnTitle() const {
  return columns_[0].title;
}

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
    Header_GetItem(header, i, &item);
    item.mask = HDI_FORMAT | HDI_IMAGE;
    if (HeaderTitle(i) == model_.GetSortTitle()) {
      item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
      item.iImage = model_.IsAscending() ? 0 : 1;
    } else {
      item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
      item.iImage = -1;
    }
    Header_SetItem(header, i, &item);
  }
}

// ---- Rows ----

void CKPXDeviceListView::UpdateItemCount() {
  ListView_SetItemCountEx(m_hWnd, static_cast<int>(model_.GetCount()), LVSICF_NOSCROLL);
}

void CKPXDeviceListView::AddDevice(const std::shared_ptr<CDeviceEntry>& entry) {
  model_.Add(*entry);
  UpdateItemCount();
  if (model_.GetCount() <= 1)
    ReapplyWidths();
  win::PostMessage(MainWindow(), WM_UPDATE_STATUS, STATUS_TOTAL, 0);
}

void CKPXDeviceListView::UpdateDevice(const std::shared_ptr<CDeviceEntry>& entry) {
  const CDeviceRowModel::Row selected = model_.Update(*entry);
  SetRedraw(false);
  Invalidate();
  SetRedraw(true);
  if (selected)
    win::SendMessage(MainWindow(), WM_SELECTED_DEVICE, 0, reinterpret_cast<LPARAM>(&selected));
}

void CKPXDeviceListView::RemoveDevice(const std::shared_ptr<CDeviceEntry>& entry) {
  model_.Remove(*entry);
  UpdateItemCount();
  if (model_.GetCount() <= 1)
    ReapplyWidths();
  win::PostMessage(MainWindow(), WM_UPDATE_STATUS, STATUS_TOTAL, 0);
}

void CKPXDeviceListView::SortByTitle(const std::string& title) {
  model_.SortByTitle(title);
}

void CKPXDeviceListView::SelectAllRows() {
  model_.SelectAll();
  ListView_SetItemState(m_hWnd, -1, LVIS_SELECTED, LVIS_SELECTED);
}

void CKPXDeviceListView::ClearSelection() {
  for (int i = ListView_GetNextItem(m_hWnd, -1, LVNI_SELECTED); i >= 0;
       i = ListView_GetNextItem(m_hWnd, i, LVNI_SELECTED))
    ListView_SetItemState(m_hWnd, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ReadSelectionStates();
}

void CKPXDeviceListView::ReadSelectionStates() {
  std::vector<int> selected;
  for (int i = ListView_GetNextItem(m_hWnd, -1, LVNI_SELECTED); i >= 0;
       i = ListView_GetNextItem(m_hWnd, i, LVNI_SELECTED))
    selected.push_back(i);
  model_.SetSelection(std::move(selected));
}

HWND CKPXDeviceListView::MainWindow() const {
  return GetTopLevelParent();
}

// ---- Notifications ----

bool CKPXDeviceListView::OnClick(NMHDR*, LRESULT*) {
  SendMessage(WM_LIST_SELECTION_CHANGED);
  return false;
}

LRESULT CKPXDeviceListView::OnSelectionChanged(WPARAM, LPARAM) {
  ReadSelectionStates();
  win::SendMessage(MainWindow(), WM_UPDATE_STATUS, STATUS_SELECTED, 0);
  if (model_.TakeSingleSelection()) {
    win::SendMessage(MainWindow(), WM_SELECTED_DEVICE, 1,
                     reinterpret_cast<LPARAM>(&model_.GetSelectedDetail()));
  } else {
    win::SendMessage(MainWindow(), WM_SELECTED_DEVICE, 0, 0);
  }
  return 0;
}

bool CKPXDeviceListView::OnGetDispInfo(NMHDR* nm, LRESULT*) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(nm);
  LVITEM& item = info->item;
  if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0)
    return true;
  item.pszText[0] = '\0';
  if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= model_.GetCount())
    return true;
  // Header item i is column record i.
  if (item.iSubItem < 0 || item.iSubItem >= shown_)
    return true;
  const std::string& text =
      CDeviceRowModel::CellText(*model_.GetRows()[static_cast<std::size_t>(item.iItem)],
                                columns_[static_cast<std::size_t>(item.iSubItem)].title);
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
  std::memcpy(item.pszText, text.data(), length);
  item.pszText[length] = '\0';
  return true;
}

bool CKPXDeviceListView::OnColumnClick(NMHDR* nm, LRESULT*) {
  const auto* list = reinterpret_cast<NMLISTVIEW*>(nm);
  model_.OnHeaderClick(HeaderTitle(list->iSubItem));
  UpdateSortMarks();
  Invalidate();
  return true;
}

bool CKPXDeviceListView::OnDblClk(NMHDR* nm, LRESULT*) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(nm);
  if (activate->iItem < 0 || static_cast<std::size_t>(activate->iItem) >= model_.GetCount())
    return false;
  const auto& row = model_.GetRows()[static_cast<std::size_t>(activate->iItem)];
  OpenHomePage(row->GetAddressText(), row->GetHttpPortText());
  return false;
}

LRESULT CKPXDeviceListView::OnHeaderNotify(WPARAM, LPARAM lp) {
  const auto* nm = reinterpret_cast<NMHDR*>(lp);
  if (nm == nullptr || nm->hwndFrom != ListView_GetHeader(m_hWnd))
    return Default();
  const auto* header = reinterpret_cast<const NMHEADER*>(lp);
  switch (nm->code) {
    case HDN_BEGINTRACK:
      SetFocus();
      if (header->iItem == 0)
        return TRUE;  // the first column keeps its width
      return Default();
    case HDN_BEGINDRAG:
      SetFocus();
      return Default();
    case HDN_ENDDRAG:
      SetFocus();
      if (m_header.m_bDraggedBelow) {
        // Dropped below the header: refused, and the mark cleared.
        m_header.m_bDraggedBelow = false;
        return TRUE;
      }
      // The header applies the new order after this returns; the handler reads it later.
      PostMessage(WM_COLUMN_ORDER_CHANGED);
      return Default();
    default:
      return Default();
  }
}

// ---- Keys, menus, clipboard ----

bool CKPXDeviceListView::PreTranslateMessage(MSG* msg) {
  ReadSelectionStates();
  if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)
    return false;
  switch (static_cast<int>(msg->wParam)) {
    case VK_RETURN:
    case VK_ESCAPE:
      return true;
    case VK_UP:
    case VK_DOWN:
      SendMessage(WM_LIST_SELECTION_CHANGED);
      return false;
    case 'A':
    case 'C':
      // One command per press: the hot key goes with the key-down only.
      if (msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) {
        win::SendMessage(GetTopLevelParent(), WM_HOTKEY, 0,
                         msg->wParam == 'A' ? HOTKEY_SELECT_ALL : HOTKEY_COPY);
      }
      return true;
    default:
      return false;
  }
}

LRESULT CKPXDeviceListView::OnRButtonDown(WPARAM, LPARAM) {
  Default();  // the row under the cursor becomes selected
  ReadSelectionStates();
  const std::size_t selected = model_.GetSelection().size();
  if (selected == 0)
    return 0;
  const bool single = selected == 1;
  if (!row_menu_.LoadMenu(static_cast<UINT>(single ? kMenuSingle : kMenuMulti)))
    return 0;
  const HMENU popup = GetSubMenu(row_menu_.m_hMenu, 0);
  if (single)
    EnableMenuItem(popup, ID_OPEN_HOME_PAGE, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(popup, ID_COPY_ROWS, MF_BYCOMMAND | MF_ENABLED);
  POINT cursor{};
  GetCursorPos(&cursor);
  row_menu_.TrackMenu(TPM_LEFTBUTTON, cursor.x, cursor.y, m_hWnd);
  win::DestroyMenu(row_menu_.Detach());
  return 0;
}

LRESULT CKPXDeviceListView::OnInitMenuPopup(WPARAM, LPARAM) {
  const LRESULT result = Default();
  keybd_event(VK_RIGHT, 0, 0, 0);
  keybd_event(VK_RIGHT, 0, KEYEVENTF_KEYUP, 0);
  return result;
}

LRESULT CKPXDeviceListView::OnMenuChar(WPARAM wp, LPARAM lp) {
  return row_menu_.MatchMnemonic(LOWORD(wp), reinterpret_cast<HMENU>(lp));
}

void CKPXDeviceListView::OnListCommand(UINT id) {
  win::PostMessage(MainWindow(), WM_LIST_COMMAND, id, id);
}

void CKPXDeviceListView::CopyRows(const Rows& rows) {
  clipboard_text_ = CDeviceRowModel::CopyText(rows, HeaderTitles());
  if (!OpenClipboard(m_hWnd))
    return;
  EmptyClipboard();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, clipboard_text_.size() + 1);
  if (block) {
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes) {
      std::memcpy(bytes, clipboard_text_.c_str(), clipboard_text_.size() + 1);
      GlobalUnlock(block);
      SetClipboardData(CF_TEXT, block);
    }
  }
  CloseClipboard();
}

// ---- Drawing ----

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
  if (row < 0 || static_cast<std::size_t>(row) >= model_.GetCount())
    return;
  const int saved = SaveDC(dc);
  const UINT state = ListView_GetItemState(m_hWnd, row, LVIS_SELECTED | LVIS_FOCUSED |
                                                          LVIS_DROPHILITED);
  const bool focused = GetFocus() == m_hWnd;
  const bool highlighted =
      (state & LVIS_DROPHILITED) ||
      ((state & LVIS_SELECTED) && (focused || (GetStyle() & LVS_SHOWSELALWAYS)));
  RECT bounds{};
  ListView_GetItemRect(m_hWnd, row, &bounds, LVIR_BOUNDS);
  FillSolidRect(dc, &bounds, highlighted ? (focused ? m_crSelectedFocused : m_crSelectedUnfocused) : RowColour(row));
  if (state & LVIS_FOCUSED)
    DrawFocusRect(dc, &bounds);

  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  const int inset_y = (kRowPitch - metrics.tmHeight) / 2;
  SetTextColor(dc, kRowText);
  SetBkMode(dc, TRANSPARENT);
  const auto& detail = *model_.GetRows()[static_cast<std::size_t>(row)];
  std::vector<int> order(static_cast<std::size_t>(shown_), 0);
  if (shown_ > 0)
    ListView_GetColumnOrderArray(m_hWnd, shown_, order.data());
  for (const int column : order) {
    if (column < 0 || column >= shown_)
      continue;
    RECT cell{};
    ListView_GetSubItemRect(m_hWnd, row, column, LVIR_LABEL, &cell);
    cell.left += 2;
    cell.right -= 2;
    cell.top += inset_y;
    cell.bottom -= inset_y;
    DrawText(dc,
             CDeviceRowModel::CellText(detail, columns_[static_cast<std::size_t>(column)].title),
             &cell, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  RestoreDC(dc, saved);
}

LRESULT CKPXDeviceListView::OnEraseBkgnd(WPARAM wp, LPARAM) {
  const HDC dc = reinterpret_cast<HDC>(wp);
  RECT client;
  GetClientRect(&client);
  if (first_row_top_ < 0) {
    RECT first{};
    if (model_.GetCount() > 0 && ListView_GetItemRect(m_hWnd, 0, &first, LVIR_BOUNDS)) {
      first_row_top_ = first.top;
    } else {
      RECT header_item{};
      Header_GetItemRect(ListView_GetHeader(m_hWnd), 0, &header_item);
      first_row_top_ = header_item.bottom + 2;
    }
  }
  const int top_row = ListView_GetTopIndex(m_hWnd);
  const RECT above{client.left, client.top, client.right, first_row_top_};
  FillSolidRect(dc, &above, kAboveRows);
  int row = top_row;
  for (int y = first_row_top_; y < client.bottom; y += kRowPitch, ++row) {
    const RECT band{client.left, y, client.right, std::min<LONG>(y + kRowPitch, client.bottom)};
    FillSolidRect(dc, &band, RowColour(row));
  }
  const HBRUSH frame = CreateSolidBrush(kFrame);
  FrameRect(dc, &client, frame);
  DeleteObject(frame);
  return TRUE;
}
