#include "app/windows/kpx_device_list_view.h"

#include <algorithm>
#include <cstring>

#include "app/device_messages.h"
#include "app/home_page.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/gdi.h"
#include "platform/ui/menu.h"
#include "ui/color_menu.h"
#include "ui/skin_ui/scroll_bar_extension.h"

using namespace win;

namespace {

// WM_LIST_SELECTION_CHANGED's wparam when the control's own state changes ask for it:
// the main window hears only of a selection that differs from what it last heard.
constexpr WPARAM kReportIfChanged = 1;
constexpr int kMenuSingle = 199;
constexpr int kMenuMulti = 300;

}  // namespace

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
          .On(WM_CONTEXTMENU, &CKPXDeviceListView::OnContextMenu)
          .On(WM_INITMENUPOPUP, &CKPXDeviceListView::OnInitMenuPopup)
          .On(WM_MENUCHAR, &CKPXDeviceListView::OnMenuChar)
          .On(WM_ERASEBKGND, &CKPXDeviceListView::OnEraseBkgnd)
          .On(WM_NOTIFY, &CKPXDeviceListView::OnHeaderNotify)
          .OnCommandRange(ID_OPEN_HOME_PAGE, ID_COPY_ROWS, &CKPXDeviceListView::OnListCommand)
          .OnReflectNotify(NM_CLICK, &CKPXDeviceListView::OnClick)
          .OnReflectNotify(LVN_ITEMCHANGED, &CKPXDeviceListView::OnItemChanged)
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
  row_height_images_ = ImageList_Create(1, kRowHeight, ILC_COLOR24 | ILC_MASK, 5, 5);
  ListView_SetImageList(m_hWnd, row_height_images_, LVSIL_SMALL);
  skin_ui::SkinListViewScrollBars(m_hWnd);
  LoadColumns();
  UpdateSortMarks();
  return result;
}
// ---- Rows ----

void CKPXDeviceListView::UpdateItemCount() {
  // The control holds no row data, only this count; it asks for texts through OnGetDispInfo.
  // LVSICF_NOSCROLL keeps the scroll position when the count changes.
  ListView_SetItemCountEx(m_hWnd, static_cast<int>(model_.GetCount()), LVSICF_NOSCROLL);
}

// Has to run before code that addresses rows by index in the control, which would otherwise not
// know the newest rows. It leaves status_pending_ alone, so the status message still waits for the
// end of the run.
void CKPXDeviceListView::FlushItemCount() {
  if (count_pending_) {
    count_pending_ = false;
    UpdateItemCount();
  }
}

void CKPXDeviceListView::BeginDeviceRun() {
  ++device_run_depth_;
}

void CKPXDeviceListView::EndDeviceRun() {
  // Runs may nest: at depth 2 the first call only steps down to 1, and the second reaches 0 and
  // flushes. An unmatched call leaves the depth at 0 and flushes whatever is pending.
  if (device_run_depth_ > 0 && --device_run_depth_ > 0)
    return;
  FlushItemCount();
  if (status_pending_) {
    status_pending_ = false;
    win::PostMessage(MainWindow(), WM_UPDATE_STATUS, STATUS_TOTAL, 0);
  }
}

void CKPXDeviceListView::AddDevice(const std::shared_ptr<CDeviceEntry>& entry) {
  model_.Add(std::shared_ptr<const CDeviceEntry>(entry));
  // The first row of an empty list is never held back, since the widths are reapplied at that
  // point. If a run adds 50 rows to an empty list, the first updates the control at once and the
  // other 49 share one count update and one status message.
  if (device_run_depth_ > 0 && model_.GetCount() > 1) {
    count_pending_ = true;
    status_pending_ = true;
    return;
  }
  count_pending_ = false;
  UpdateItemCount();
  if (model_.GetCount() <= 1)
    ReapplyWidths();
  win::PostMessage(MainWindow(), WM_UPDATE_STATUS, STATUS_TOTAL, 0);
}

void CKPXDeviceListView::UpdateDevice(const std::shared_ptr<CDeviceEntry>& entry) {
  FlushItemCount();
  const CDeviceRowModel::Row selected = model_.Update(std::shared_ptr<const CDeviceEntry>(entry));
  SetRedraw(false);
  Invalidate();
  SetRedraw(true);
  // The message carries the address of a local row pointer, so it must be sent and not posted: the
  // pointer is gone once this method returns.
  if (selected)
    win::SendMessage(MainWindow(), WM_SELECTED_DEVICE, 0, reinterpret_cast<LPARAM>(&selected));
}

void CKPXDeviceListView::RemoveDevice(const std::shared_ptr<CDeviceEntry>& entry) {
  FlushItemCount();
  bool was_selected = false;
  KeepSelectionOnCameras([&] {
    model_.Remove(*entry, &was_selected);
    // The count is set inside the change so that the states are put back on a control that already
    // has the new number of rows.
    UpdateItemCount();
  });
  if (model_.GetCount() <= 1)
    ReapplyWidths();
  if (was_selected) {
    // The camera leaves the selection: the main window hears it as any selection change.
    SendMessage(WM_LIST_SELECTION_CHANGED);
    return;
  }
  win::PostMessage(MainWindow(), WM_UPDATE_STATUS, STATUS_TOTAL, 0);
}

void CKPXDeviceListView::SortByTitle(const std::string& title) {
  FlushItemCount();
  KeepSelectionOnCameras([&] { model_.SortByTitle(title); });
}

void CKPXDeviceListView::SelectAllRows() {
  FlushItemCount();
  model_.SelectAll();
  applying_states_ = true;
  // Index -1 addresses all items in one call. The flag around it stops OnItemChanged from posting
  // a check for a change made here.
  ListView_SetItemState(m_hWnd, -1, LVIS_SELECTED, LVIS_SELECTED);
  applying_states_ = false;
  if (SelectionDiffersFromReport()) {
    model_.TakeSingleSelection();
    ReportSelectedDevice();
  }
}

void CKPXDeviceListView::ClearSelection() {
  FlushItemCount();
  applying_states_ = true;
  // Each search continues after the row just cleared, so clearing the state does not disturb the
  // walk.
  for (int i = ListView_GetNextItem(m_hWnd, -1, LVNI_SELECTED); i >= 0;
       i = ListView_GetNextItem(m_hWnd, i, LVNI_SELECTED))
    ListView_SetItemState(m_hWnd, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  applying_states_ = false;
  model_.ClearSelection();
  // Zero and an empty MAC are what SelectionDiffersFromReport computes for no selection, so a
  // check that follows finds nothing new to report.
  reported_count_ = 0;
  reported_mac_.clear();
  win::SendMessage(MainWindow(), WM_UPDATE_STATUS, STATUS_SELECTED, 0);
}

// The control's states are the source here: the model's selection is replaced as a whole, in
// ascending row order. Starting at -1 includes row 0.
void CKPXDeviceListView::ReadSelectionStates() {
  std::vector<int> selected;
  for (int i = ListView_GetNextItem(m_hWnd, -1, LVNI_SELECTED); i >= 0;
       i = ListView_GetNextItem(m_hWnd, i, LVNI_SELECTED))
    selected.push_back(i);
  model_.SetSelection(std::move(selected));
}

template <class Change>
void CKPXDeviceListView::KeepSelectionOnCameras(Change change) {
  FlushItemCount();
  // The control may hold a selection the selection list has not heard of yet: keys reach it
  // through a posted check, and a change handled before that check must not undo them.
  ReadSelectionStates();
  const CDeviceRowModel::Row focused = FocusedRow();
  const bool had_states =
      !model_.GetSelection().empty() || focused != nullptr || ListView_GetSelectedCount(m_hWnd) > 0;
  change();
  if (had_states)
    ApplySelectionStates(focused);
}

// Returns null when no row has the focus or its index lies beyond the model's rows.
CDeviceRowModel::Row CKPXDeviceListView::FocusedRow() const {
  const int focus = ListView_GetNextItem(m_hWnd, -1, LVNI_FOCUSED);
  if (focus < 0 || static_cast<std::size_t>(focus) >= model_.GetCount())
    return nullptr;
  return model_.GetRows()[static_cast<std::size_t>(focus)];
}

void CKPXDeviceListView::ApplySelectionStates(const CDeviceRowModel::Row& focused) {
  applying_states_ = true;
  // All old states are cleared first, since they sit on indexes that may now belong to other
  // cameras.
  ListView_SetItemState(m_hWnd, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  const std::vector<int> selected = model_.SelectedIndexes();
  // A full selection is set with one call instead of one per row. The check for empty keeps a list
  // without rows, where 0 equals 0, out of this branch.
  if (!selected.empty() && selected.size() == model_.GetCount()) {
    ListView_SetItemState(m_hWnd, -1, LVIS_SELECTED, LVIS_SELECTED);
  } else {
    for (const int row : selected)
      ListView_SetItemState(m_hWnd, row, LVIS_SELECTED, LVIS_SELECTED);
  }
  // Sorts and removals move rows, never replace them: the focused camera is its row.
  const int focus = model_.IndexOfRow(focused);
  if (focus >= 0) {
    // The selection mark is the anchor for Shift ranges, so it moves with the focused camera. A
    // negative index leaves the list without a focused row.
    ListView_SetItemState(m_hWnd, focus, LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_SetSelectionMark(m_hWnd, focus);
  }
  applying_states_ = false;
}

bool CKPXDeviceListView::SelectionDiffersFromReport() const {
  // The count alone would miss a move from one camera to another, where it is 1 both times, so the
  // MAC is compared as well. For none or several selected the MAC is empty and the count decides.
  const auto& selection = model_.GetSelection();
  const std::string single =
      selection.size() == 1 ? selection.front()->GetMacText() : std::string();
  return selection.size() != reported_count_ || single != reported_mac_;
}

void CKPXDeviceListView::ReportSelectedDevice() {
  // The report is recorded before it is sent, so a check that runs while the main window handles
  // the message already compares with the new state.
  reported_count_ = model_.GetSelection().size();
  reported_mac_ = model_.GetSelectedMac();
  if (model_.GetSelectedDetail()) {
    win::SendMessage(MainWindow(), WM_SELECTED_DEVICE, 1,
                     reinterpret_cast<LPARAM>(&model_.GetSelectedDetail()));
  } else {
    win::SendMessage(MainWindow(), WM_SELECTED_DEVICE, 0, 0);
  }
}

HWND CKPXDeviceListView::MainWindow() const {
  return GetTopLevelParent();
}

// ---- Notifications ----

bool CKPXDeviceListView::OnClick(NMHDR*, LRESULT*) {
  // Sent without kReportIfChanged, so a click on the camera already selected reports it again.
  SendMessage(WM_LIST_SELECTION_CHANGED);
  return false;
}

bool CKPXDeviceListView::OnItemChanged(NMHDR* nm, LRESULT*) {
  // One posted check covers a whole burst of changes, such as a Shift range that notifies row by
  // row.
  if (applying_states_ || selection_check_posted_)
    return false;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(nm);
  // The XOR leaves the bits that changed: from focused to focused and selected, LVIS_SELECTED
  // remains and the check is posted. A negative item stands for all rows and passes without this
  // test.
  if (change->iItem >= 0 && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) == 0)
    return false;
  // Keys and clicks the list reports by itself are joined by every other way the
  // control's selection changes (Home, End, Shift ranges, typed search, right clicks):
  // one check after the input is handled.
  selection_check_posted_ = true;
  PostMessage(WM_LIST_SELECTION_CHANGED, kReportIfChanged);
  return false;
}

LRESULT CKPXDeviceListView::OnSelectionChanged(WPARAM wp, LPARAM) {
  // Cleared before the early return below, otherwise OnItemChanged would never post another check.
  if (wp == kReportIfChanged)
    selection_check_posted_ = false;
  ReadSelectionStates();
  if (wp == kReportIfChanged && !SelectionDiffersFromReport())
    return 0;
  win::SendMessage(MainWindow(), WM_UPDATE_STATUS, STATUS_SELECTED, 0);
  model_.TakeSingleSelection();
  ReportSelectedDevice();
  return 0;
}

bool CKPXDeviceListView::OnGetDispInfo(NMHDR* nm, LRESULT*) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(nm);
  LVITEM& item = info->item;
  if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0)
    return true;
  // The buffer is emptied first, so the early returns for a bad row or column give an empty cell
  // instead of leftover bytes.
  item.pszText[0] = '\0';
  if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= model_.GetCount())
    return true;
  // Header item i is column record i.
  if (item.iSubItem < 0 || item.iSubItem >= shown_)
    return true;
  const std::string& text =
      CDeviceRowModel::CellText(*model_.GetRows()[static_cast<std::size_t>(item.iItem)],
                                columns_[static_cast<std::size_t>(item.iSubItem)].title);
  // One byte is kept for the terminator: with cchTextMax 10 and a text of 15 bytes, 9 are copied.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
  std::memcpy(item.pszText, text.data(), length);
  item.pszText[length] = '\0';
  return true;
}

bool CKPXDeviceListView::OnColumnClick(NMHDR* nm, LRESULT*) {
  const auto* list = reinterpret_cast<NMLISTVIEW*>(nm);
  // The model sorts by column title, not by position, so the clicked item is translated first.
  KeepSelectionOnCameras([&] { model_.OnHeaderClick(HeaderTitle(list->iSubItem)); });
  UpdateSortMarks();
  // A sort leaves the item count as it was, so the control has to be told that its visible texts
  // are out of date.
  Invalidate();
  return true;
}

bool CKPXDeviceListView::OnDblClk(NMHDR* nm, LRESULT*) {
  const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(nm);
  // A double click on the empty area below the rows arrives with index -1.
  if (activate->iItem < 0 || static_cast<std::size_t>(activate->iItem) >= model_.GetCount())
    return false;
  const auto& row = model_.GetRows()[static_cast<std::size_t>(activate->iItem)];
  OpenHomePage(row->GetAddressText(), row->GetHttpPortText());
  return false;
}

LRESULT CKPXDeviceListView::OnHeaderNotify(WPARAM, LPARAM lp) {
  const auto* nm = reinterpret_cast<NMHDR*>(lp);
  // Notifications from windows other than the list's header go to the default handling before lp
  // is read as an NMHEADER.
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
  // The rows' keys; the header's own keys (Enter sorts there) pass.
  if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)
    return false;
  if (msg->hwnd != m_hWnd)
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
  // A right click that changed the selection tells the main window before the menu opens.
  if (SelectionDiffersFromReport())
    SendMessage(WM_LIST_SELECTION_CHANGED);
  POINT cursor{};
  GetCursorPos(&cursor);
  ShowRowMenu(cursor);
  return 0;
}

LRESULT CKPXDeviceListView::OnContextMenu(WPARAM, LPARAM lp) {
  POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (at.x != -1 || at.y != -1) {
    ShowRowMenu(at);
    return 0;
  }
  // From the keyboard: the focused row is what the keys stand on; with nothing selected it
  // becomes the selection, as a right click on it would make it.
  const int focus = ListView_GetNextItem(m_hWnd, -1, LVNI_FOCUSED);
  if (focus < 0)
    return 0;
  if (model_.GetSelection().empty()) {
    ListView_SetItemState(m_hWnd, focus, LVIS_SELECTED, LVIS_SELECTED);
    SendMessage(WM_LIST_SELECTION_CHANGED);
  }
  // The menu opens below the row's left end, inside the list when the row is cut off.
  ListView_EnsureVisible(m_hWnd, focus, FALSE);
  RECT row{};
  ListView_GetItemRect(m_hWnd, focus, &row, LVIR_BOUNDS);
  RECT client{};
  GetClientRect(&client);
  at = POINT{std::clamp<int>(row.left + 16, 0, std::max<int>(0, client.right - 1)),
             std::clamp<int>(row.bottom, 0, std::max<int>(0, client.bottom - 1))};
  ClientToScreen(&at);
  ShowRowMenu(at);
  return 0;
}

void CKPXDeviceListView::ShowRowMenu(POINT screen) {
  const std::size_t selected = model_.GetSelection().size();
  if (selected == 0)
    return;
  const bool single = selected == 1;
  if (!row_menu_.LoadMenu(static_cast<UINT>(single ? kMenuSingle : kMenuMulti)))
    return;
  const HMENU popup = GetSubMenu(row_menu_.m_hMenu, 0);
  if (single)
    EnableMenuItem(popup, ID_OPEN_HOME_PAGE, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(popup, ID_COPY_ROWS, MF_BYCOMMAND | MF_ENABLED);
  row_menu_.TrackMenu(TPM_LEFTBUTTON, screen.x, screen.y, m_hWnd);
  win::DestroyMenu(row_menu_.Detach());
}

LRESULT CKPXDeviceListView::OnInitMenuPopup(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // Press and release are queued as a pair, so the key does not stay down in the system's key
  // state.
  keybd_event(VK_RIGHT, 0, 0, 0);
  keybd_event(VK_RIGHT, 0, KEYEVENTF_KEYUP, 0);
  return result;
}

LRESULT CKPXDeviceListView::OnMenuChar(WPARAM wp, LPARAM lp) {
  return row_menu_.MatchMnemonic(LOWORD(wp), reinterpret_cast<HMENU>(lp));
}

void CKPXDeviceListView::OnListCommand(UINT id) {
  // Posted, so the command handler returns before the main window acts on the id.
  win::PostMessage(MainWindow(), WM_LIST_COMMAND, id, id);
}

void CKPXDeviceListView::CopyRows(const Rows& rows) {
  // The text is built before the clipboard is opened, which keeps the time it is locked to other
  // programs short.
  clipboard_text_ = CDeviceRowModel::CopyText(rows, HeaderTitles());
  if (!OpenClipboard(m_hWnd))
    return;
  EmptyClipboard();
  // The extra byte holds the terminating null that CF_TEXT needs to mark its end.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, clipboard_text_.size() + 1);
  if (block) {
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes) {
      std::memcpy(bytes, clipboard_text_.c_str(), clipboard_text_.size() + 1);
      GlobalUnlock(block);
      // From a successful call on the block belongs to the system, so it is unlocked beforehand
      // and not freed here.
      SetClipboardData(CF_TEXT, block);
    }
  }
  CloseClipboard();
}
