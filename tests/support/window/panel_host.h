// The device panel offscreen inside a recording main-window stand-in, with the search's
// entry points replaced (nothing is sent) or real (inside a namespace lab). Shared by the
// panel's window tests and its lab tests.
#pragma once

#include <QPoint>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/device_records.h"
#include "app/windows/device_view_dlg.h"
#include "app/windows/kpx_device_list_view.h"
#include "platform/ui/window.h"

namespace lorvane::test {

// What the main window stand-in received from the list and the panel.
struct MainWindowLog {
  struct Selected {
    win::WPARAM wp;
    std::string mac;      // of the detail lparam pointed at, empty for lparam 0
    std::string address;  // its device address text
  };
  std::vector<win::WPARAM> status;    // WM_UPDATE_STATUS wparams
  std::vector<Selected> selected;     // WM_SELECTED_DEVICE
  std::vector<win::LPARAM> hotkeys;   // WM_HOTKEY lparams
  std::vector<win::WPARAM> commands;  // WM_LIST_COMMAND wparams
  void Clear() { *this = MainWindowLog{}; }
};

class PanelHost {
 public:
  PanelHost();
  ~PanelHost();

  // Creates the panel (config.ini in config_dir) as a child of the stand-in, 800 x 500.
  // before_create runs on the panel object before its window exists.
  void OpenPanel(const std::function<void(CDeviceViewDlg&)>& before_create = {});
  void ClosePanel();

  CDeviceViewDlg& panel() { return *panel_; }
  CKPXDeviceListView& list() { return panel_->GetList(); }
  win::HWND header() const;
  win::Window& host() { return host_; }
  MainWindowLog& log() { return log_; }
  const std::filesystem::path& config_dir() const { return config_dir_; }
  std::filesystem::path config_path() const { return config_dir_ / "config.ini"; }

  // The texts the control shows in row `row` (through its cell-text requests), one per
  // header item in header index order.
  std::vector<std::string> RowTexts(int row) const;
  std::vector<std::string> HeaderTexts() const;
  // Centre of a row's cell (header item `column`) and of a header item, in the widget
  // coordinates of the list and the header.
  QPoint RowPoint(int row, int column = 0) const;
  QPoint HeaderPoint(int item) const;
  QWidget* ListWidget() const;
  QWidget* HeaderWidget() const;

 private:
  static win::LRESULT HostProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
  win::Window host_;
  win::WNDPROC host_next_ = nullptr;
  std::unique_ptr<CDeviceViewDlg> panel_;
  MainWindowLog log_;
  std::filesystem::path config_dir_;
};

}  // namespace lorvane::test
