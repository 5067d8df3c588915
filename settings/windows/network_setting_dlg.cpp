#include "settings/windows/network_setting_dlg.h"

#include "platform/ui/dc.h"
#include "settings/windows/ipv4_form_layout.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

namespace {
constexpr UINT kSettingWindowTemplate = 194;
constexpr UINT kFormTemplate = 106;
constexpr int kFormTop = 5;      // the form starts this far below the window's top
constexpr int kMarginStrip = 5;  // the margins repainted after a resize
constexpr int kRightStrip = 15;
}  // namespace

CNetworkSettingDlg::CNetworkSettingDlg() : Dialog(kSettingWindowTemplate) {}

// Runs before the members are destroyed, so the form, controller and operation still exist while
// the window goes.
CNetworkSettingDlg::~CNetworkSettingDlg() {
  DestroyDetached();
}

bool CNetworkSettingDlg::Create(HWND parent) {
  return Dialog::Create(kSettingWindowTemplate, parent);
}

const MessageMap* CNetworkSettingDlg::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CNetworkSettingDlg>(Dialog::GetMessageMap())
                                    .On(WM_CREATE, &CNetworkSettingDlg::OnCreate)
                                    .On(WM_SIZE, &CNetworkSettingDlg::OnSize)
                                    .On(WM_ERASEBKGND, &CNetworkSettingDlg::OnEraseBkgnd)
                                    .On(WM_NCPAINT, &CNetworkSettingDlg::OnNcPaint)
                                    .On(WM_GETMINMAXINFO, &CNetworkSettingDlg::OnGetMinMaxInfo)
                                    .Build();
  return &map;
}

LRESULT CNetworkSettingDlg::OnCreate(WPARAM, LPARAM) {
  // The base class handles creation first. Returning -1 from WM_CREATE makes Windows abandon the
  // window, here also when the form cannot be created.
  if (Default() == -1)
    return -1;
  if (!m_dlgIPv4Setting.Create(kFormTemplate, m_hWnd))
    return -1;
  m_dlgIPv4Setting.ShowWindow(SW_SHOW);
  m_dlgIPv4Setting.EnableWindow(true);
  // The form's OnInitDialog has already run without a controller. The linked objects are all
  // members of this window, so none of them owns another.
  m_dlgIPv4Setting.SetController(&m_settingController);
  m_settingController.SetPanel(&m_dlgIPv4Setting);
  m_settingController.SetOperation(&m_deviceOperation);
  RECT client{};
  GetClientRect(&client);
  m_dlgIPv4Setting.MoveWindow(client);
  return 0;
}

BOOL CNetworkSettingDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  GetClientRect(&m_rcInitialClient);
  GetWindowRect(&m_rcInitialWindow);
  m_nInitialClientWidth = m_rcInitialClient.Width();
  m_nClientWidth = m_rcInitialClient.Width();
  m_nClientHeight = m_rcInitialClient.Height();
  return TRUE;
}

LRESULT CNetworkSettingDlg::OnSize(WPARAM, LPARAM) {
  if (m_dlgIPv4Setting.m_hWnd == nullptr)
    return 0;
  RECT client{};
  GetClientRect(&client);
  // A client area of 600 by 400 puts the form at y = 5 with a height of 395, so its bottom edge
  // still meets the window's.
  m_dlgIPv4Setting.MoveWindow(client.left, client.top + kFormTop, client.Width(),
                              client.Height() - kFormTop);
  m_nClientWidth = client.Width();
  m_nClientHeight = client.Height();
  const int w = m_nInitialClientWidth;
  const int h = m_nClientHeight;
  const RECT strips[] = {
      {0, 0, w, kMarginStrip},
      {0, 0, kMarginStrip, h},
      {0, h - kMarginStrip, w, h},
      {w - kRightStrip, 0, w, h},
  };
  for (const RECT& strip : strips)
    InvalidateRect(&strip, true);
  return 0;
}

LRESULT CNetworkSettingDlg::OnEraseBkgnd(WPARAM wp, LPARAM) {
  RECT client{};
  GetClientRect(&client);
  // This also colours the strip above the form, which no child covers.
  FillSolidRect(reinterpret_cast<HDC>(wp), &client, skin::kPanel);
  return TRUE;
}

// No visible frame of its own.
LRESULT CNetworkSettingDlg::OnNcPaint(WPARAM, LPARAM) {
  // Returning without calling Default keeps Windows from drawing a border.
  return 0;
}

LRESULT CNetworkSettingDlg::OnGetMinMaxInfo(WPARAM, LPARAM lp) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lp);
  info->ptMinTrackSize = POINT{lorvane::settings::kSettingsWindowMinWidth,
                               lorvane::settings::kSettingsWindowMinHeight};
  return 0;
}
