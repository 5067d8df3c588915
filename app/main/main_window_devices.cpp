// The main window's side of the device panel: creating it, its status texts, the list
// commands and the selected camera.
#include "app/device_messages.h"
#include "app/main/main_window_children.h"
#include "app/text_utils.h"

using namespace win;

bool CDODudirDlg::CreateDevicePanel() {
  if (!m_children->panel.Create(104, m_hWnd))
    return false;
  m_children->panel.ShowWindow(SW_SHOW);
  m_children->panel.EnableWindow(true);
  return true;
}

HWND CDODudirDlg::GetDevicePanelWindow() const {
  return m_children->panel.m_hWnd;
}

std::string CDODudirDlg::PanelStatusText(int) const {
  return LoadTextById(60400);
}

void CDODudirDlg::RunListCommand(UINT id) {
  switch (id) {
    case ID_OPEN_HOME_PAGE:
    case ID_COPY_ROWS:
    case ID_SELECT_ALL:
    default:
      break;
  }
}

void CDODudirDlg::ShowSelectedDevice(WPARAM, LPARAM lp) {
  if (lp == 0) {
    ClearSettingsForm();
    return;
  }
}

void CDODudirDlg::ClearListSelection() {}
