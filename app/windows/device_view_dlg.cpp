#include "app/windows/device_view_dlg.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <chrono>

#include "app/device_messages.h"
#include "app/home_page.h"
#include "app/text_utils.h"
#include "app/windows/kpx_device_list_view.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "res/strings/string_ids.h"
#include "ui/fonts.h"
#include "ui/skin.h"

using namespace win;

namespace {

constexpr UINT kTemplateId = 104;
constexpr win::COLORREF kBackground = lorvane::ui::skin::kPanel;
// Events are handled in runs of this many while a WM_DEVICE_EVENTS_WAITING has had less
// than kDeliverySlice; then painting and input get their turn during a burst. The list is
// repainted at most once per slice however fast the cameras answer.
constexpr std::size_t kEventsPerRun = 256;
constexpr auto kDeliverySlice = std::chrono::milliseconds(16);
// After a burst of at least this many reports, once none has come for kQuietAfterBurst ms,
// the memory the burst used only for a while (queues, datagrams, the search thread's
// buffers) is handed back to the system instead of staying in the process for good.
constexpr std::size_t kBurstReports = 1000;
constexpr unsigned kTimerReturnMemory = 2;
constexpr unsigned kQuietAfterBurst = 2000;
constexpr int kMargin = 5;
constexpr int kBottomMargin = 15;

const std::shared_ptr<CDeviceEntry>* EntryOf(win::LPARAM lp) {
  return reinterpret_cast<const std::shared_ptr<CDeviceEntry>*>(lp);
}

}  // namespace

CDeviceViewDlg::CDeviceViewDlg()
    : Dialog(kTemplateId),
      list_(std::make_unique<CKPXDeviceListView>()),
      controller_(std::make_unique<CSearchCameraController>()) {}

CDeviceViewDlg::~CDeviceViewDlg() {
  // The search first: no worker may reach the queue's panel while its members go.
  controller_->Stop();
  DestroyDetached();
  if (font_)
    win::DeleteObject(font_);
}

bool CDeviceViewDlg::Create(HWND parent) {
  return Dialog::Create(kTemplateId, parent);
}

const win::MessageMap* CDeviceViewDlg::GetMessageMap() const {
  static const win::MessageMap map =
      win::MessageMapOf<CDeviceViewDlg>(Dialog::GetMessageMap())
          .On(WM_DEVICE_FOUND, &CDeviceViewDlg::OnDeviceFound)
          .On(WM_DEVICE_UPDATED, &CDeviceViewDlg::OnDeviceUpdated)
          .On(WM_DEVICE_LOST, &CDeviceViewDlg::OnDeviceLost)
          .On(WM_DEVICE_EVENTS_WAITING, &CDeviceViewDlg::OnDeviceEventsWaiting)
          .On(win::WM_TIMER, &CDeviceViewDlg::OnTimer)
          .On(win::WM_SIZE, &CDeviceViewDlg::OnSize)
          .On(win::WM_ERASEBKGND, &CDeviceViewDlg::OnEraseBkgnd)
          .On(win::WM_DESTROY, &CDeviceViewDlg::OnDestroy)
          .Build();
  return &map;
}

win::BOOL CDeviceViewDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  const win::RECT empty{};
  // A tab stop: the keyboard reaches the cameras (and the header's column menu) as it
  // reaches the form's fields.
  if (!list_->Create(win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER | win::WS_TABSTOP |
                         win::LVS_REPORT | win::LVS_OWNERDATA,
                     empty, m_hWnd, IDC_DEVICE_LIST))
    return TRUE;
  // Never painted: it names the list to screen readers and test robots.
  list_->SetWindowText(LoadTextById(lorvane::res::IDS_DEVICE_LIST_NAME));
  win::ListView_SetExtendedListViewStyle(*list_,
                                         win::LVS_EX_FULLROWSELECT | win::LVS_EX_HEADERDRAGDROP);
  list_->ShowWindow(win::SW_SHOW);
  font_ = win::CreateFontIndirect(&lorvane::ui::DialogFontDescription());
  list_->SetFont(font_);

  const HWND self = m_hWnd;
  controller_->Start([self] { return win::PostMessage(self, WM_DEVICE_EVENTS_WAITING, 0, 0); });
  SetTimer(TIMER_INITIAL_SORT, 1000);
  return TRUE;
}

bool CDeviceViewDlg::PreTranslateMessage(MSG*) {
  return false;  // the main window's pre-translation comes next
}

LRESULT CDeviceViewDlg::OnDeviceEventsWaiting(WPARAM, LPARAM) {
  const HWND self = m_hWnd;
  struct Run {
    CKPXDeviceListView& list;
    explicit Run(CKPXDeviceListView& l) : list(l) { list.BeginDeviceRun(); }
    ~Run() { list.EndDeviceRun(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
  };
  const Run run(*list_);
  const CSearchCameraController::Handle handle = [self](unsigned message,
                                                        std::shared_ptr<CDeviceEntry>& entry) {
    win::SendMessage(self, message, 0, reinterpret_cast<LPARAM>(&entry));
  };
  const auto until = std::chrono::steady_clock::now() + kDeliverySlice;
  const std::uint64_t delivered_before = controller_->GetCounters().delivered;
  bool more = controller_->DeliverWaiting(handle, kEventsPerRun);
  while (more && std::chrono::steady_clock::now() < until)
    more = controller_->DeliverWaiting(handle, kEventsPerRun);
  reports_since_return_ += controller_->GetCounters().delivered - delivered_before;
  if (reports_since_return_ >= kBurstReports)
    SetTimer(kTimerReturnMemory, kQuietAfterBurst);  // (again): counts from the last report
  if (more)
    PostMessage(WM_DEVICE_EVENTS_WAITING);
  return 0;
}

LRESULT CDeviceViewDlg::OnDeviceFound(WPARAM, LPARAM lp) {
  if (lp == 0 || !*EntryOf(lp))
    return 0;
  list_->AddDevice(*EntryOf(lp));
  return 0;
}

LRESULT CDeviceViewDlg::OnDeviceUpdated(WPARAM, LPARAM lp) {
  if (lp == 0 || !*EntryOf(lp))
    return 0;
  list_->UpdateDevice(*EntryOf(lp));
  return 0;
}

LRESULT CDeviceViewDlg::OnDeviceLost(WPARAM, LPARAM lp) {
  if (lp == 0 || !*EntryOf(lp))
    return 0;
  list_->RemoveDevice(*EntryOf(lp));
  return 0;
}

LRESULT CDeviceViewDlg::OnTimer(WPARAM id, LPARAM) {
  if (id == kTimerReturnMemory) {
    KillTimer(kTimerReturnMemory);
    reports_since_return_ = 0;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return 0;
  }
  // Once, one second after start: later cameras are appended until a header click.
  list_->SortByTitle(list_->GetFirstColumnTitle());
  KillTimer(TIMER_INITIAL_SORT);
  list_->SetRedraw(false);
  list_->Invalidate();
  list_->SetRedraw(true);
  return 0;
}

LRESULT CDeviceViewDlg::OnSize(WPARAM, LPARAM lp) {
  if (!list_->m_hWnd)
    return Default();
  const int width = win::LOWORD(lp);
  const int height = win::HIWORD(lp);
  list_->MoveWindow(kMargin, kMargin, width - 2 * kMargin, height - kBottomMargin);
  client_width_ = width;
  client_height_ = height;
  const win::RECT top{0, 0, width, kMargin};
  const win::RECT left{0, 0, kMargin, height};
  const win::RECT bottom{0, height - kBottomMargin, width, height};
  const win::RECT right{width - kMargin, 0, width, height};
  for (const win::RECT& margin : {top, left, bottom, right})
    InvalidateRect(&margin);
  return 0;
}

LRESULT CDeviceViewDlg::OnEraseBkgnd(WPARAM wp, LPARAM) {
  win::RECT client;
  GetClientRect(&client);
  win::FillSolidRect(reinterpret_cast<win::HDC>(wp), &client, kBackground);
  return TRUE;
}

LRESULT CDeviceViewDlg::OnDestroy(WPARAM, LPARAM) {
  controller_->Stop();
  return Default();
}

void CDeviceViewDlg::CopySelectedRows() {
  const CKPXDeviceListView::Rows rows = list_->GetSelection();
  list_->CopyRows(rows);
}

void CDeviceViewDlg::OpenSelectedHomePage() {
  const auto& selection = list_->GetSelection();
  if (selection.empty())
    return;
  OpenHomePage(selection.front()->GetAddressText(), selection.front()->GetHttpPortText());
}

void CDeviceViewDlg::SelectAllRows() {
  if (list_->GetRows().empty())
    return;
  list_->SelectAllRows();
  win::SendMessage(GetTopLevelParent(), WM_UPDATE_STATUS, STATUS_SELECTED, 0);
}

std::string CDeviceViewDlg::GetStatusText(int mode) const {
  return list_->GetModel().StatusText(mode);
}
