// The main window's side of the device panel: creating it, its status texts, the list
// commands and the selected camera.
#include "app/device_messages.h"
#include "app/windows/kpx_device_list_view.h"
#include "program/main_window_children.h"

using namespace win;

bool CDODudirDlg::CreateDevicePanel() {
  if (!m_children->panel.Create(m_hWnd))
    return false;
  m_children->panel.ShowWindow(SW_SHOW);
  m_children->panel.EnableWindow(true);
  return true;
}

CDeviceViewDlg& CDODudirDlg::GetDevicePanel() {
  return m_children->panel;
}

HWND CDODudirDlg::GetDevicePanelWindow() const {
  return m_children->panel.m_hWnd;
}

std::string CDODudirDlg::PanelStatusText(int mode) const {
  return m_children->panel.GetStatusText(mode);
}

void CDODudirDlg::RunListCommand(UINT id) {
  if (GetDevicePanelWindow() == nullptr)
    return;
  switch (id) {
    case ID_OPEN_HOME_PAGE:
      m_children->panel.OpenSelectedHomePage();
      break;
    case ID_COPY_ROWS:
      m_children->panel.CopySelectedRows();
      break;
    case ID_SELECT_ALL:
      m_children->panel.SelectAllRows();
      break;
    default:
      break;
  }
}

void CDODudirDlg::ShowSelectedDevice(WPARAM wp, LPARAM lp) {
  if (lp == 0) {
    ClearSettingsForm();
    return;
  }
  // The list's row of the selected camera hands over the entry it was filled from.
  const auto& row = *reinterpret_cast<const std::shared_ptr<CKPXDeviceDetail>*>(lp);
  if (!row || !row->GetEntry())
    return;
  // The settings side only reads the entry; its controller takes the pointer the panel got.
  HandToSettings(std::const_pointer_cast<CDeviceEntry>(row->GetEntry()), static_cast<int>(wp));
}

void CDODudirDlg::ClearListSelection() {
  if (GetDevicePanelWindow() != nullptr)
    m_children->panel.GetList().ClearSelection();
}
