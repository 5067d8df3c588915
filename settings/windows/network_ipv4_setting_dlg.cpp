#include "settings/windows/network_ipv4_setting_dlg.h"

#include "comlib/wipe_text.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "settings/setting_messages.h"
#include "settings/setting_result.h"
#include "settings/windows/ipv4_form_ids.h"
#include "settings/windows/ipv4_form_layout.h"
#include "settings/windows/ipv4_form_reading.h"
#include "settings/windows/setting_ip_controller.h"
#include "settings/windows/settings_window_messages.h"
#include "ui/app_message_box.h"
#include "ui/fonts.h"
#include "ui/skin.h"

using namespace win;
using namespace lorvane::settings::form;
namespace settings = lorvane::settings;
namespace skin = lorvane::ui::skin;

namespace {

constexpr UINT kIpv4FormTemplate = 106;
constexpr COLORREF kSeparatorLine = lorvane::ui::skin::kCaptionLine;
constexpr int kSeparatorInset = 7;

// Every control of template 106, for the layout.
constexpr int kAllControls[] = {
    kDhcpRadio,         kFixedIpRadio,   kIpAddressLabel,  kIpAddressEdit,  kSubnetMaskLabel,
    kSubnetMaskEdit,    kGatewayLabel,   kGatewayEdit,     kPingCheck,      kAddressGroup,
    kDnsAutoRadio,      kDnsManualRadio, kPrimaryDnsLabel, kPrimaryDnsEdit, kSecondaryDnsLabel,
    kSecondaryDnsEdit,  kDnsGroup,       kPortLabel,       kPort80Radio,    kPortCustomRadio,
    kPortEdit,          kPortRangeLabel, kAdminNameLabel,  kAdminNameEdit,  kAdminPasswordLabel,
    kAdminPasswordEdit, kSeparator,      kSetButton,       kCancelButton};

// The labels whose colour depends on a dim flag. The name and password labels are absent because
// no flag covers them.
constexpr int kLabels[] = {kIpAddressLabel,    kSubnetMaskLabel, kGatewayLabel,  kPrimaryDnsLabel,
                           kSecondaryDnsLabel, kPortLabel,       kPortRangeLabel};

bool IsAddressLabel(int id) {
  return id == kIpAddressLabel || id == kSubnetMaskLabel || id == kGatewayLabel;
}
bool IsDnsLabel(int id) {
  return id == kPrimaryDnsLabel || id == kSecondaryDnsLabel;
}
bool IsPortLabel(int id) {
  return id == kPortLabel || id == kPortRangeLabel;
}

// Compares with the control itself rather than with m_applied, so a radio that has drifted from
// the state is corrected and one that agrees gets no call.
void SetRadio(CColorRadioButton& radio, const settings::RadioState& state) {
  if (radio.GetCheckState() != (state.checked ? 1 : 0))
    radio.SetCheckState(state.checked);
  if (radio.IsWindowEnabled() != state.enabled)
    radio.EnableWindow(state.enabled);
}

void EnableControl(Window& control, bool enabled) {
  if (control.IsWindowEnabled() != enabled)
    control.EnableWindow(enabled);
}

}  // namespace

CNetworkIPv4SettingDlg::CNetworkIPv4SettingDlg() : Dialog(kIpv4FormTemplate) {
  m_panelBrush = CreateSolidBrush(skin::kPanel);
  m_editBrush = CreateSolidBrush(skin::kEditBack);
  // One font for every WM_CTLCOLOR answer, made once from the dialog font description.
  m_dialogFont = CreateFontIndirect(&lorvane::ui::DialogFontDescription());
}

CNetworkIPv4SettingDlg::~CNetworkIPv4SettingDlg() {
  DestroyDetached();
  DeleteObject(m_panelBrush);
  DeleteObject(m_editBrush);
  DeleteObject(m_dialogFont);
}

// The map is built on the first call and shared by all instances. It extends the base map, and one
// handler answers all three colour messages.
const MessageMap* CNetworkIPv4SettingDlg::GetMessageMap() const {
  static const MessageMap map =
      MessageMapOf<CNetworkIPv4SettingDlg>(Dialog::GetMessageMap())
          .On(WM_SHOW_DEVICE_SETTINGS, &CNetworkIPv4SettingDlg::OnShowDeviceSettings)
          .OnCommand(kSetButton, &CNetworkIPv4SettingDlg::OnSet)
          .OnCommand(kCancelButton, &CNetworkIPv4SettingDlg::OnCancelButton)
          .OnCommand(kDhcpRadio, &CNetworkIPv4SettingDlg::OnDhcpRadio)
          .OnCommand(kFixedIpRadio, &CNetworkIPv4SettingDlg::OnFixedIpRadio)
          .OnCommand(kDnsAutoRadio, &CNetworkIPv4SettingDlg::OnDnsAutoRadio)
          .OnCommand(kDnsManualRadio, &CNetworkIPv4SettingDlg::OnDnsManualRadio)
          .OnCommand(kPort80Radio, &CNetworkIPv4SettingDlg::OnPort80Radio)
          .OnCommand(kPortCustomRadio, &CNetworkIPv4SettingDlg::OnPortCustomRadio)
          .On(WM_SIZE, &CNetworkIPv4SettingDlg::OnSize)
          .On(WM_GETMINMAXINFO, &CNetworkIPv4SettingDlg::OnGetMinMaxInfo)
          .On(WM_ERASEBKGND, &CNetworkIPv4SettingDlg::OnEraseBkgnd)
          .On(WM_CTLCOLOREDIT, &CNetworkIPv4SettingDlg::OnCtlColor)
          .On(WM_CTLCOLORSTATIC, &CNetworkIPv4SettingDlg::OnCtlColor)
          .On(WM_CTLCOLORBTN, &CNetworkIPv4SettingDlg::OnCtlColor)
          .Build();
  return &map;
}

// The order matters: the objects are attached before ClearForm writes through them, and the
// buttons get their bitmap size before LayoutAll measures them.
BOOL CNetworkIPv4SettingDlg::OnInitDialog() {
  Dialog::OnInitDialog();

  m_radioDhcp.SubclassDlgItem(kDhcpRadio, m_hWnd);
  m_radioFixedIp.SubclassDlgItem(kFixedIpRadio, m_hWnd);
  m_radioDnsAuto.SubclassDlgItem(kDnsAutoRadio, m_hWnd);
  m_radioDnsManual.SubclassDlgItem(kDnsManualRadio, m_hWnd);
  m_radioPort80.SubclassDlgItem(kPort80Radio, m_hWnd);
  m_radioPortCustom.SubclassDlgItem(kPortCustomRadio, m_hWnd);
  m_checkPing.SubclassDlgItem(kPingCheck, m_hWnd);
  m_editIpAddress.SubclassDlgItem(kIpAddressEdit, m_hWnd);
  m_editSubnetMask.SubclassDlgItem(kSubnetMaskEdit, m_hWnd);
  m_editGateway.SubclassDlgItem(kGatewayEdit, m_hWnd);
  m_editPrimaryDns.SubclassDlgItem(kPrimaryDnsEdit, m_hWnd);
  m_editSecondaryDns.SubclassDlgItem(kSecondaryDnsEdit, m_hWnd);
  m_editHttpPort.SubclassDlgItem(kPortEdit, m_hWnd);
  m_editAdminName.SubclassDlgItem(kAdminNameEdit, m_hWnd);
  m_editAdminPassword.SubclassDlgItem(kAdminPasswordEdit, m_hWnd);
  m_groupAddress.SubclassDlgItem(kAddressGroup, m_hWnd);
  m_groupDns.SubclassDlgItem(kDnsGroup, m_hWnd);
  m_btnSet.SubclassDlgItem(kSetButton, m_hWnd);
  m_btnCancel.SubclassDlgItem(kCancelButton, m_hWnd);

  const LOGFONT& lf = lorvane::ui::DialogFontDescription();
  for (CColorEdit* edit : {&m_editIpAddress, &m_editSubnetMask, &m_editGateway, &m_editHttpPort,
                           &m_editPrimaryDns, &m_editSecondaryDns}) {
    edit->SetFontFromDescription(lf);
  }

  ClearForm();

  for (CTextButton* button : {&m_btnSet, &m_btnCancel}) {
    button->LoadBitmaps(skin::kPushNormal, skin::kPushPressed, skin::kPushHot, skin::kPushDisabled);
    button->SizeToBitmap();
    button->m_nDrawMode = 2;
  }

  LayoutAll();
  // A WM_SIZE that arrives before this point is ignored by OnSize; LayoutBottom would otherwise
  // work with m_nRadioLeft still 0.
  m_bLaidOut = true;
  return TRUE;
}

// Returning true ends the message here. F10 also arrives as WM_SYSKEYDOWN and is dropped with the
// Alt combinations, while Tab and the arrow keys go on to the base class.
bool CNetworkIPv4SettingDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_SYSKEYDOWN)
    return true;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    return true;
  return Dialog::PreTranslateMessage(msg);
}

// ---- Showing a camera, clearing ----

LRESULT CNetworkIPv4SettingDlg::OnShowDeviceSettings(WPARAM wp, LPARAM lp) {
  // lp points to the sender's shared_ptr, not to the record, so that pointer must live until the
  // handler returns. The record is copied and no share is kept.
  const auto* record = reinterpret_cast<const std::shared_ptr<DeviceStruct>*>(lp);
  // Tested before wp, so a message with (0, 0) clears the form instead of counting as a refresh.
  if (record == nullptr || !*record) {
    // Only the address is emptied and the other fields keep their old values, so code must test
    // macAddress before using m_currentDevice.
    m_currentDevice.macAddress.clear();
    ClearForm();
    return 0;
  }
  if (wp == 0) {
    // A refresh of the shown camera keeps what the user sees and types; later checks compare
    // with the new record. A refresh of any other camera (or with none shown, after Cancel)
    // must not make it the camera that "Set" changes.
    if (!m_currentDevice.macAddress.empty() && m_currentDevice.macAddress == (*record)->macAddress)
      m_currentDevice = **record;
    return 0;
  }
  // A nonzero wp is a new selection: the typed network texts are overwritten, even when the same
  // camera is chosen again.
  m_currentDevice = **record;
  ShowDevice(m_currentDevice);
  return 0;
}

void CNetworkIPv4SettingDlg::ClearForm() {
  for (CColorEdit* edit : {&m_editIpAddress, &m_editSubnetMask, &m_editGateway, &m_editPrimaryDns,
                           &m_editSecondaryDns}) {
    edit->SetText("");
  }
  // EM_LIMITTEXT restricts what the user can enter, not what SetText writes, so a longer port text
  // from a camera would still show in full.
  m_editHttpPort.SendMessage(EM_LIMITTEXT, kPortEditLimit);
  m_editHttpPort.SetText("");
  m_editAdminName.SetText("");
  m_editAdminPassword.SetText("");
  // Ipv4FormState has no flags for these two edits, so ApplyState never touches them and they are
  // enabled here.
  EnableControl(m_editAdminName, true);
  EnableControl(m_editAdminPassword, true);
  // The tick is not part of m_state, only whether the box is usable. ShowDevice leaves it alone,
  // so the user's choice lasts until the next clear.
  m_checkPing.SetCheckState(1);
  m_state = settings::ClearedFormState();
  ApplyState(true);
}

// The name and password edits are not written, so what the user typed there stays when another
// camera is selected.
void CNetworkIPv4SettingDlg::ShowDevice(const DeviceStruct& device) {
  settings::ShowDeviceState(m_state, device);
  m_editIpAddress.SetText(device.ipAddress);
  m_editSubnetMask.SetText(device.subnetMask);
  // An empty gateway shows empty too, so that no earlier camera's gateway stays.
  m_editGateway.SetText(settings::AddressEditText(device.defaultGateway));
  m_editPrimaryDns.SetText(settings::AddressEditText(device.primaryDns));
  m_editSecondaryDns.SetText(settings::AddressEditText(device.secondaryDns));
  // The comparison is by text: "80" leaves the edit empty, while "8080" is shown as it stands.
  m_editHttpPort.SetText(device.httpPort == "80" ? std::string() : device.httpPort);
  ApplyState(false);
}

// Every radio is set from m_state, including those that were not clicked. m_applied serves only to
// find out whether the label colours have changed.
void CNetworkIPv4SettingDlg::ApplyState(bool repaint_labels) {
  SetRadio(m_radioDhcp, m_state.dhcp);
  SetRadio(m_radioFixedIp, m_state.fixedIp);
  SetRadio(m_radioDnsAuto, m_state.dnsAuto);
  SetRadio(m_radioDnsManual, m_state.dnsManual);
  SetRadio(m_radioPort80, m_state.port80);
  SetRadio(m_radioPortCustom, m_state.portCustom);
  for (CColorEdit* edit : {&m_editIpAddress, &m_editSubnetMask, &m_editGateway})
    EnableControl(*edit, m_state.addressEditsEnabled);
  EnableControl(m_checkPing, m_state.pingCheckEnabled);
  EnableControl(m_editPrimaryDns, m_state.dnsEditsEnabled);
  EnableControl(m_editSecondaryDns, m_state.dnsEditsEnabled);
  EnableControl(m_editHttpPort, m_state.portEditEnabled);

  // On the first call m_applied holds defaults that no control has shown, so m_bApplied forces a
  // repaint. Later, a change of addressLabelsDimmed from true to false repaints all seven labels,
  // while a change of radios or edits alone repaints none.
  const bool dims_changed = !m_bApplied ||
                            m_applied.addressLabelsDimmed != m_state.addressLabelsDimmed ||
                            m_applied.dnsLabelsDimmed != m_state.dnsLabelsDimmed ||
                            m_applied.portLabelsDimmed != m_state.portLabelsDimmed;
  // Must follow the comparison above, which would otherwise compare the state with itself.
  m_applied = m_state;
  m_bApplied = true;
  if (repaint_labels || dims_changed)
    RepaintLabels();
}

// The labels hold no colour of their own: invalidating them makes Windows ask OnCtlColor again,
// which reads m_state. The new state must therefore be in place first.
void CNetworkIPv4SettingDlg::RepaintLabels() {
  for (int id : kLabels)
    win::InvalidateRect(GetDlgItem(id), nullptr, true);
}

// ---- Radio clicks: the form sets every radio itself ----

void CNetworkIPv4SettingDlg::OnRadio(UINT id) {
  // The new state comes from the old one and the clicked id; the check marks on the controls are
  // not read back.
  settings::ClickRadioState(m_state, static_cast<int>(id), !m_currentDevice.macAddress.empty());
  ApplyState(false);
}

// The command handlers take no arguments, so each radio has its own, which passes its id to
// OnRadio.
void CNetworkIPv4SettingDlg::OnDhcpRadio() {
  OnRadio(kDhcpRadio);
}
void CNetworkIPv4SettingDlg::OnFixedIpRadio() {
  OnRadio(kFixedIpRadio);
}
void CNetworkIPv4SettingDlg::OnDnsAutoRadio() {
  OnRadio(kDnsAutoRadio);
}
void CNetworkIPv4SettingDlg::OnDnsManualRadio() {
  OnRadio(kDnsManualRadio);
}
void CNetworkIPv4SettingDlg::OnPort80Radio() {
  OnRadio(kPort80Radio);
}
void CNetworkIPv4SettingDlg::OnPortCustomRadio() {
  OnRadio(kPortCustomRadio);
}

// ---- "Set" and "Cancel" ----

class CNetworkIPv4SettingDlg::ControlReading final : public settings::FormControls {
 public:
  explicit ControlReading(const CNetworkIPv4SettingDlg& form) : form_(form) {}

  bool IsChecked(int id) const override {
    switch (id) {
      case kDhcpRadio:
        return form_.m_radioDhcp.GetCheckState() == 1;
      case kFixedIpRadio:
        return form_.m_radioFixedIp.GetCheckState() == 1;
      case kDnsAutoRadio:
        return form_.m_radioDnsAuto.GetCheckState() == 1;
      case kDnsManualRadio:
        return form_.m_radioDnsManual.GetCheckState() == 1;
      case kPort80Radio:
        return form_.m_radioPort80.GetCheckState() == 1;
      case kPortCustomRadio:
        return form_.m_radioPortCustom.GetCheckState() == 1;
      case kPingCheck:
        return form_.m_checkPing.GetCheckState() == 1;
      default:
        return false;
    }
  }

  void ReadText(int id, std::string& text) const override {
    // Copied, not moved: a move would leave a short password in the text it came from.
    std::string typed = win::GetWindowText(form_.GetDlgItem(id));
    text = typed;
    comlib::wipe_text(typed);
  }

 private:
  const CNetworkIPv4SettingDlg& form_;
};

void CNetworkIPv4SettingDlg::OnSet() {
  if (!m_btnSet.ConsumeClick() || m_pController == nullptr)
    return;
  DeviceStruct typed =
      settings::ReadTypedSetting(ControlReading(*this), m_currentDevice.macAddress);
  const SetOutcome outcome = m_pController->Set(typed, m_currentDevice);
  comlib::wipe_text(typed.adminPassword);
  if (outcome.check != SETTING_OK) {
    const SettingMessage message = ValidationMessage(outcome.check);
    ShowMessageOverParent(message.message, message.caption, message.icon);
    if (const int field = settings::FocusControlForResult(outcome.check); field != 0)
      win::SetFocus(GetDlgItem(field));
    return;
  }
  if (const auto message = StatusMessage(outcome.status))
    ShowMessageOverParent(message->message, message->caption, message->icon);
}

void CNetworkIPv4SettingDlg::ShowMessageOverParent(int message, int caption, int icon) {
  lorvane::ui::ShowAppMessage(GetTopLevelParent(), GetParent(), message, caption, icon);
}

void CNetworkIPv4SettingDlg::OnCancelButton() {
  if (!m_btnCancel.ConsumeClick())
    return;
  // The form is emptied before the main window hears of it. A refresh that arrives while
  // SendMessage runs then finds no camera and is ignored.
  m_currentDevice.macAddress.clear();
  ClearForm();
  win::SendMessage(GetTopLevelParent(), WM_CLEAR_SELECTION, 0, 0);
}

// A child form: the dialog keys never end it.
void CNetworkIPv4SettingDlg::OnOK() {}
// The "Cancel" button has its own id and goes to OnCancelButton, not here.
void CNetworkIPv4SettingDlg::OnCancel() {}

// ---- Layout ----

RECT CNetworkIPv4SettingDlg::ControlRect(int id) {
  const HWND control = GetDlgItem(id);
  RECT r{};
  win::GetWindowRect(control, &r);
  // GetWindowRect gives screen coordinates, while MoveWindow places a child in its parent's client
  // coordinates.
  MapWindowRect(nullptr, m_hWnd, &r);
  // Controls without an object of their own (labels, the separator) are windows of
  // another kind: their rectangles stay as measured.
  if (Window* object = Window::FromHandle(control))
    ScaleRectForDpi(&r, r.left, r.top, r.right, r.bottom, object);
  return r;
}

void CNetworkIPv4SettingDlg::PlaceControl(int id, const RECT& r) {
  win::MoveWindow(GetDlgItem(id), r.left, r.top, r.Width(), r.Height(), true);
}

// All rectangles are measured before the first control moves, so the layout works from the
// positions the template gave.
void CNetworkIPv4SettingDlg::LayoutAll() {
  settings::ControlRects created;
  for (int id : kAllControls)
    created[id] = ControlRect(id);
  // Kept for LayoutBottom, which does not measure the radio and needs its original left edge, not
  // the one after the layout.
  m_nRadioLeft = created[kDhcpRadio].left;
  RECT client{};
  GetClientRect(&client);
  for (const auto& [id, r] : settings::LayoutIpv4Form(created, client.Height()))
    PlaceControl(id, r);
}

// After a resize only the two buttons and the separator are placed again; the other controls stay
// where LayoutAll put them.
void CNetworkIPv4SettingDlg::LayoutBottom() {
  settings::ControlRects current;
  for (int id : {kSetButton, kCancelButton, kSeparator})
    current[id] = ControlRect(id);
  RECT client{};
  GetClientRect(&client);
  for (const auto& [id, r] : settings::LayoutIpv4FormBottom(current, m_nRadioLeft, client.Height()))
    PlaceControl(id, r);
}

LRESULT CNetworkIPv4SettingDlg::OnSize(WPARAM, LPARAM) {
  if (m_bLaidOut) {
    LayoutBottom();
    // The separator lines are part of the background, so the whole form is erased to remove them
    // from their old place.
    Invalidate();
  }
  return 0;
}

LRESULT CNetworkIPv4SettingDlg::OnGetMinMaxInfo(WPARAM, LPARAM lp) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lp);
  // Only the minimum is replaced; the other limits stay as Windows filled them in.
  info->ptMinTrackSize = POINT{settings::kFormMinWidth, settings::kFormMinHeight};
  return 0;
}

// ---- Painting ----

LRESULT CNetworkIPv4SettingDlg::OnEraseBkgnd(WPARAM wp, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wp);
  RECT client{};
  GetClientRect(&client);
  FillRect(dc, &client, m_panelBrush);
  // The separator control stays hidden; two lines are drawn at its top instead.
  RECT separator{};
  win::GetWindowRect(GetDlgItem(kSeparator), &separator);
  MapWindowRect(nullptr, m_hWnd, &separator);
  for (int row = 0; row < 2; ++row) {
    // With a client area 400 wide and the separator's top at 300, the lines fill rows 300 and 301
    // from x = 7 up to, but not including, 393.
    const RECT line{client.left + kSeparatorInset, separator.top + row,
                    client.right - kSeparatorInset, separator.top + row + 1};
    FillSolidRect(dc, &line, kSeparatorLine);
  }
  // TRUE tells Windows that the background is done, so it does not erase again over the lines.
  return TRUE;
}

LRESULT CNetworkIPv4SettingDlg::OnCtlColor(WPARAM wp, LPARAM lp) {
  HDC dc = reinterpret_cast<HDC>(wp);
  const HWND control = reinterpret_cast<HWND>(lp);
  SelectObject(dc, m_dialogFont);
  const std::string kind = win::GetClassName(control);
  // The window class decides, not the message: Windows asks about a disabled edit with
  // WM_CTLCOLORSTATIC, so the message alone could not tell it from a label.
  if (kind == "EDIT") {
    SetTextColor(dc, skin::kText);
    SetBkColor(dc, skin::kEditBack);
    return reinterpret_cast<LRESULT>(m_editBrush);
  }
  if (kind == "STATIC") {
    const int id = win::GetDlgCtrlID(control);
    // An id in none of the three groups, such as the name label, is drawn in the normal text
    // colour.
    const bool dimmed = (IsAddressLabel(id) && m_state.addressLabelsDimmed) ||
                        (IsDnsLabel(id) && m_state.dnsLabelsDimmed) ||
                        (IsPortLabel(id) && m_state.portLabelsDimmed);
    SetTextColor(dc, dimmed ? skin::kTextDisabled : skin::kText);
    // The text background must match the returned brush, or the text would stand in a box of
    // another colour.
    SetBkColor(dc, skin::kPanel);
    return reinterpret_cast<LRESULT>(m_panelBrush);
  }
  return reinterpret_cast<LRESULT>(m_editBrush);
}
