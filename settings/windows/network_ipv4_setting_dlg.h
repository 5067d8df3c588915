// The IPv4 settings form (template 106): the selected camera's network settings, the new
// ones the user types, the administrator's name and password, "Set" and "Cancel". A child
// dialog inside the settings window.
#pragma once

#include <memory>

#include "platform/ui/dialog.h"
#include "settings/device_struct.h"
#include "settings/windows/ipv4_form_state.h"
#include "settings/windows/scale_rect_for_dpi.h"
#include "ui/color_check_button.h"
#include "ui/color_edit.h"
#include "ui/color_group_box.h"
#include "ui/color_radio_button.h"
#include "ui/text_button.h"

class CSettingIPController;

class CNetworkIPv4SettingDlg : public win::Dialog {
 public:
  CNetworkIPv4SettingDlg();
  ~CNetworkIPv4SettingDlg() override;

  // Called once by the settings window when it creates this form.
  void SetController(CSettingIPController* controller) { m_pController = controller; }

  win::BOOL OnInitDialog() override;
  // Enter, Escape and Alt combinations do nothing in the form.
  bool PreTranslateMessage(win::MSG* msg) override;

  // What the form holds, for the settings window and for tests.
  const DeviceStruct& GetCurrentDevice() const { return m_currentDevice; }
  const lorvane::settings::Ipv4FormState& GetFormState() const { return m_state; }

 protected:
  const win::MessageMap* GetMessageMap() const override;

  win::LRESULT OnShowDeviceSettings(win::WPARAM wp, win::LPARAM lp);
  void OnSet();
  void OnOK() override;
  void OnCancel() override;
  void OnCancelButton();
  void OnRadio(win::UINT id);
  void OnDhcpRadio();
  void OnFixedIpRadio();
  void OnDnsAutoRadio();
  void OnDnsManualRadio();
  void OnPort80Radio();
  void OnPortCustomRadio();
  win::LRESULT OnSize(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnGetMinMaxInfo(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnEraseBkgnd(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnCtlColor(win::WPARAM wp, win::LPARAM lp);

 private:
  class ControlReading;  // the controls as "Set" reads them

  void ClearForm();
  void ShowDevice(const DeviceStruct& device);
  // Puts m_state into the controls; repaints the labels when asked or a dim flag changed.
  void ApplyState(bool repaint_labels);
  void RepaintLabels();
  void ShowMessageOverParent(int message, int caption, int icon);
  void LayoutAll();
  void LayoutBottom();
  win::RECT ControlRect(int id);
  void PlaceControl(int id, const win::RECT& r);

  CColorRadioButton m_radioDhcp;        // kDhcpRadio
  CColorRadioButton m_radioFixedIp;     // kFixedIpRadio
  CColorRadioButton m_radioDnsAuto;     // kDnsAutoRadio
  CColorRadioButton m_radioDnsManual;   // kDnsManualRadio
  CColorRadioButton m_radioPort80;      // kPort80Radio
  CColorRadioButton m_radioPortCustom;  // kPortCustomRadio
  CColorCheckButton m_checkPing;        // kPingCheck
  CColorEdit m_editIpAddress;           // kIpAddressEdit
  CColorEdit m_editSubnetMask;          // kSubnetMaskEdit
  CColorEdit m_editGateway;             // kGatewayEdit
  CColorEdit m_editPrimaryDns;          // kPrimaryDnsEdit
  CColorEdit m_editSecondaryDns;        // kSecondaryDnsEdit
  CColorEdit m_editHttpPort;            // kPortEdit
  CColorEdit m_editAdminName;           // kAdminNameEdit
  CColorEdit m_editAdminPassword;       // kAdminPasswordEdit
  CColorGroupBox m_groupAddress;        // kAddressGroup
  CColorGroupBox m_groupDns;            // kDnsGroup
  CTextButton m_btnSet;                 // kSetButton
  CTextButton m_btnCancel;              // kCancelButton

  DeviceStruct m_currentDevice;  // macAddress empty while no camera is selected
  CSettingIPController* m_pController = nullptr;
  lorvane::settings::Ipv4FormState m_state;
  lorvane::settings::Ipv4FormState m_applied;  // what the controls show
  bool m_bApplied = false;
  bool m_bLaidOut = false;
  int m_nRadioLeft = 0;  // L: the left edge of the DHCP radio (kDhcpRadio) as created
  win::HBRUSH m_panelBrush = nullptr;
  win::HBRUSH m_editBrush = nullptr;
  win::HFONT m_dialogFont = nullptr;
};
