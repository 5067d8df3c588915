// The main window's side of the settings window: creating it and handing it the selected
// camera.
#include "program/main_window_children.h"
#include "settings/windows/settings_window_messages.h"

using namespace win;

bool CDODudirDlg::CreateSettingsWindow() {
  if (!m_children->settings.Create(m_hWnd))
    return false;
  m_children->settings.ShowWindow(SW_SHOW);
  m_children->settings.EnableWindow(true);
  return true;
}

HWND CDODudirDlg::GetSettingsWindow() const {
  return m_children->settings.m_hWnd;
}

void CDODudirDlg::HandToSettings(const std::shared_ptr<CDeviceEntry>& entry, int refresh_kind) {
  m_children->settings.GetController().OnDeviceSelected(entry, refresh_kind);
}

void CDODudirDlg::ClearSettingsForm() {
  win::SendMessage(m_children->settings.GetPanel().m_hWnd, WM_SHOW_DEVICE_SETTINGS, 0, 0);
}
