// CDeviceViewDlg: the device panel on the left of the main window. Created from
// template 104 as a child; owns the device list (control 201) and the search
// controller (whose entries the list's rows keep), and carries out the list commands and
// the status text for the main window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/device_records.h"
#include "app/search_camera_controller.h"
#include "platform/ui/dialog.h"

class CKPXDeviceListView;

class CDeviceViewDlg : public win::Dialog {
 public:
  CDeviceViewDlg();
  ~CDeviceViewDlg() override;

  // Creates the panel as a child of the main window from template 104.
  bool Create(win::HWND parent);

  // ---- Operations for the main window ----
  void CopySelectedRows();      // command 32773
  void OpenSelectedHomePage();  // command 32772
  void SelectAllRows();         // command 32775
  // Text of status pane 0: 60400 without rows; with mode 1 and a selection 60401 with
  // the number selected; otherwise 60402 with the number of rows.
  std::string GetStatusText(int mode) const;

  CKPXDeviceListView& GetList() { return *list_; }
  CSearchCameraController& GetController() { return *controller_; }

  win::BOOL OnInitDialog() override;
  // Key and mouse messages go on to the main window's pre-translation: the panel does
  // no dialog-key processing of its own.
  bool PreTranslateMessage(win::MSG* msg) override;

 protected:
  const win::MessageMap* GetMessageMap() const override;

 private:
  win::LRESULT OnDeviceFound(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnDeviceUpdated(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnDeviceLost(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnDeviceEventsWaiting(win::WPARAM, win::LPARAM);
  win::LRESULT OnTimer(win::WPARAM, win::LPARAM);
  win::LRESULT OnSize(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnEraseBkgnd(win::WPARAM wp, win::LPARAM);
  win::LRESULT OnDestroy(win::WPARAM, win::LPARAM);

  std::unique_ptr<CKPXDeviceListView> list_;
  std::unique_ptr<CSearchCameraController> controller_;
  win::HFONT font_ = nullptr;
  std::uint64_t reports_since_return_ = 0;  // since memory was last handed back
  int client_width_ = 0;
  int client_height_ = 0;
};
