// Shared by the settings form tests: a camera record, a host window with the settings window
// in it, reading the form's controls and label pixels, real typing and clicks, and running
// something while the message box is open.
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/device_records.h"
#include "platform/ui/window.h"
#include "settings/windows/network_setting_dlg.h"
#include "ui/msg_dlg.h"

namespace lorvane::test {

// A camera as the settings form shows it (its own record: the list tests' CameraSpec in
// tests/support/camera_fixture.h describes a camera as the framework reports it).
struct FormCamera {
  std::string mac = "02-10-06-00-00-01";
  std::string ip = "10.77.1.20";
  std::string mask = "255.255.255.0";
  std::string gateway = "10.77.1.1";
  bool dhcp = false;
  bool dns_auto = false;
  std::string dns1 = "8.8.8.8";
  std::string dns2 = "8.8.4.4";
  int port = 80;
};
std::shared_ptr<CDeviceEntry> MakeFormEntry(const FormCamera& spec);

// A top-level host (records WM_CLEAR_SELECTION) with the settings window as its child at
// (0, 0), 320 x 700, and the program's message box over it.
class FormHost {
 public:
  FormHost();
  ~FormHost();

  win::HWND host() const { return host_.m_hWnd; }
  CNetworkSettingDlg& settings() { return settings_; }
  CNetworkIPv4SettingDlg& form() { return settings_.GetPanel(); }
  win::HWND item(int id) { return win::GetDlgItem(form().m_hWnd, id); }
  CMsgDlg& box() { return *box_; }
  int clear_selections() const { return clear_selections_; }
  // Every message number the host received, in order.
  const std::vector<win::UINT>& host_messages() const { return host_messages_; }
  // The requests the stand-in framework call received (the real call is not used unless
  // a test puts unsi_set_network back); it answers `answer` after `delay_ms`.
  const std::vector<unsi_network_setting>& requests() const { return *requests_; }
  void SetAnswer(int status, int delay_ms = 0);
  int ping_probes() const { return *ping_probes_; }

  void Select(const FormCamera& spec, int refresh_kind = 1);
  void ClearCamera();  // WM_SHOW_DEVICE_SETTINGS (0, 0), as the main window sends it

  // Real input.
  void Click(int id);
  void Type(int id, const std::string& text);  // replaces the edit's text by typing
  void Key(int id, int qt_key);                // one key press into the control

  // Clicks "Set"; while a message box is open, `seen` is filled and the box is closed with
  // a click on its OK button. Returns the messages seen (in order).
  struct Shown {
    std::string text;
    std::string caption;
    int icon = 0;
    bool settings_enabled = true;  // the settings window while the box was open
    QImage picture;                // the host with the box over it
  };
  std::vector<Shown> ClickSet();

  // "c"/"-" checked, "e"/"d" enabled for radios 1002 1036 1008 1037 1015 1038, then the
  // address edits, DNS edits, port edit and ping check box enabled (e/d), then the address,
  // DNS and port labels as read from their pixels: "D" dimmed (104), "L" lit (236).
  std::string Observe();
  int LabelBrightness(const QImage& picture, int id);
  QImage Render();

 private:
  static win::LRESULT HostProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
  win::Window host_;
  CNetworkSettingDlg settings_;
  std::unique_ptr<CMsgDlg> box_;
  int clear_selections_ = 0;
  std::vector<win::UINT> host_messages_;
  std::shared_ptr<std::vector<unsi_network_setting>> requests_ =
      std::make_shared<std::vector<unsi_network_setting>>();
  std::shared_ptr<int> ping_probes_ = std::make_shared<int>(0);
  win::WNDPROC host_next_ = nullptr;
};

}  // namespace lorvane::test
