// The settings window (template 194): a frameless child of the main window that holds the
// IPv4 settings form, the setting controller and the device operation, and keeps the form
// filling its client area.
#pragma once

#include "platform/ui/dialog.h"
#include "settings/device_operation.h"
#include "settings/windows/network_ipv4_setting_dlg.h"
#include "settings/windows/setting_ip_controller.h"

class CNetworkSettingDlg : public win::Dialog {
 public:
  CNetworkSettingDlg();
  ~CNetworkSettingDlg() override;

  // Creates the window from template 194 as a child of parent (the main window).
  bool Create(win::HWND parent);
  using Dialog::Create;

  win::BOOL OnInitDialog() override;

  // The main window hands the selected camera to the controller, and sends
  // WM_SHOW_DEVICE_SETTINGS (0, 0) to the form when no single camera is selected.
  CSettingIPController& GetController() { return m_settingController; }
  CNetworkIPv4SettingDlg& GetPanel() { return m_dlgIPv4Setting; }
  CDeviceOperation& GetOperation() { return m_deviceOperation; }

 protected:
  const win::MessageMap* GetMessageMap() const override;

  win::LRESULT OnCreate(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnSize(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnEraseBkgnd(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnNcPaint(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnGetMinMaxInfo(win::WPARAM wp, win::LPARAM lp);

 private:
  CNetworkIPv4SettingDlg m_dlgIPv4Setting;
  CDeviceOperation m_deviceOperation;
  CSettingIPController m_settingController;
  win::RECT m_rcInitialClient{};
  win::RECT m_rcInitialWindow{};
  int m_nInitialClientWidth = 0;
  int m_nClientHeight = 0;
  int m_nClientWidth = 0;
};
