#include "tests/support/window/panel_host.h"

#include <filesystem>

#include "app/device_messages.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/detail/qt_bridge.h"
#include "tests/support/scratch_files.h"
#include "tests/support/window/ui_test_support.h"

namespace lorvane::test {

namespace {
PanelHost* g_host = nullptr;

QPoint WidgetPoint(win::HWND hwnd, win::POINT client) {
  win::ClientToScreen(hwnd, &client);
  return win::WidgetOf(hwnd)->mapFromGlobal(QPoint(client.x, client.y));
}
}  // namespace

PanelHost::PanelHost() : config_dir_(make_scratch_dir("lorvane-panel")) {
  g_host = this;
  host_.CreateEx(0, nullptr, "", win::WS_POPUP, win::RECT{40, 40, 860, 560}, nullptr, 0);
  host_.ShowWindow(win::SW_SHOW);
  host_next_ = win::SetWindowProc(host_.m_hWnd, &PanelHost::HostProc);
}

PanelHost::~PanelHost() {
  ClosePanel();
  host_.DestroyWindow();
  g_host = nullptr;
  std::error_code ignored;
  std::filesystem::remove_all(config_dir_, ignored);
}

void PanelHost::OpenPanel(const std::function<void(CDeviceViewDlg&)>& before_create) {
  panel_ = std::make_unique<CDeviceViewDlg>();
  panel_->GetList().SetConfigPath(config_path().string());
  if (before_create)
    before_create(*panel_);
  panel_->Create(host_.m_hWnd);
  panel_->MoveWindow(0, 0, 800, 500);
  panel_->ShowWindow(win::SW_SHOW);
  ProcessEvents();
}

void PanelHost::ClosePanel() {
  panel_.reset();
  ProcessEvents();
}

win::HWND PanelHost::header() const {
  return win::ListView_GetHeader(panel_->GetList().m_hWnd);
}

std::vector<std::string> PanelHost::RowTexts(int row) const {
  std::vector<std::string> texts;
  const int items = win::Header_GetItemCount(header());
  for (int i = 0; i < items; ++i) {
    char text[260] = {};
    win::ListView_GetItemText(panel_->GetList().m_hWnd, row, i, text, sizeof text);
    texts.emplace_back(text);
  }
  return texts;
}

std::vector<std::string> PanelHost::HeaderTexts() const {
  std::vector<std::string> texts;
  const int items = win::Header_GetItemCount(header());
  for (int i = 0; i < items; ++i) {
    char text[260] = {};
    win::HDITEM item;
    item.mask = win::HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    win::Header_GetItem(header(), i, &item);
    texts.emplace_back(text);
  }
  return texts;
}

QPoint PanelHost::RowPoint(int row, int column) const {
  win::RECT r{};
  win::ListView_GetSubItemRect(panel_->GetList().m_hWnd, row, column, win::LVIR_LABEL, &r);
  return WidgetPoint(panel_->GetList().m_hWnd, win::POINT{r.left + 6, (r.top + r.bottom) / 2});
}

QPoint PanelHost::HeaderPoint(int item) const {
  win::RECT r{};
  win::Header_GetItemRect(header(), item, &r);
  return WidgetPoint(header(), win::POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

QWidget* PanelHost::ListWidget() const {
  return win::WidgetOf(panel_->GetList().m_hWnd);
}

QWidget* PanelHost::HeaderWidget() const {
  return win::WidgetOf(header());
}

win::LRESULT PanelHost::HostProc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
  PanelHost* self = g_host;
  switch (m) {
    case WM_UPDATE_STATUS:
      self->log_.status.push_back(w);
      return 0;
    case WM_SELECTED_DEVICE: {
      MainWindowLog::Selected s{w, {}, {}};
      if (l != 0) {
        const auto& detail = *reinterpret_cast<const std::shared_ptr<CKPXDeviceDetail>*>(l);
        s.mac = detail->GetMacText();
        s.address = detail->GetAddressText();
      }
      self->log_.selected.push_back(s);
      return 0;
    }
    case win::WM_HOTKEY:
      self->log_.hotkeys.push_back(l);
      return 0;
    case WM_LIST_COMMAND:
      self->log_.commands.push_back(w);
      return 0;
    default:
      return win::CallWindowProc(self->host_next_, h, m, w, l);
  }
}

}  // namespace lorvane::test
