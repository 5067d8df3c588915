// The one place of the main window that knows the classes of its two children: the device
// panel (template 104) and the settings window (template 194).
#include "app/device_messages.h"
#include "app/main/main_window_children.h"
#include "app/text_utils.h"

using namespace win;

bool CDODudirDlg::CreateDevicePanel() {
  // Whichever creator runs first makes the holder of both children, so the two can be called in
  // either order.
  if (!m_children)
    m_children = std::make_unique<Children>();
  // On failure the holder stays, with no panel window in it; a non-null m_children therefore does
  // not prove that the windows exist.
  if (!m_children->panel.Create(104, m_hWnd))
    return false;
  m_children->panel.ShowWindow(SW_SHOW);
  m_children->panel.EnableWindow(true);
  return true;
}

bool CDODudirDlg::CreateSettingsWindow() {
  if (!m_children)
    m_children = std::make_unique<Children>();
  if (!m_children->settings.Create(194, m_hWnd))
    return false;
  m_children->settings.ShowWindow(SW_SHOW);
  m_children->settings.EnableWindow(true);
  return true;
}

// Needs both window handles, because the holder already exists after the first creator has run.
bool CDODudirDlg::ChildrenExist() const {
  return m_children && m_children->panel.m_hWnd != nullptr &&
         m_children->settings.m_hWnd != nullptr;
}

HWND CDODudirDlg::GetDevicePanelWindow() const {
  // Null until a creator has made the holder, so callers may ask early.
  return m_children ? m_children->panel.m_hWnd : nullptr;
}

HWND CDODudirDlg::GetSettingsWindow() const {
  return m_children ? m_children->settings.m_hWnd : nullptr;
}

std::string CDODudirDlg::PanelStatusText(int) const {
  return LoadTextById(60400);
}

void CDODudirDlg::RunListCommand(UINT) {}

void CDODudirDlg::ShowSelectedDevice(WPARAM, LPARAM) {}

void CDODudirDlg::ClearListSelection() {}
