#include "app/main/dodudir_app.h"

#include "app/main/dodudir_dlg.h"
#include "app/main/popup_menu_hook.h"
#include "app/main/ui_trace.h"
#include "app/windows/kpx_device_list_view.h"
#include "settings/windows/app_message_box.h"
#include "settings/windows/msg_dlg.h"
#include "ui/fonts.h"

CDODudirApp::CDODudirApp() = default;
CDODudirApp::~CDODudirApp() = default;

bool CDODudirApp::InitInstance() {
  lorvane::ui::PrepareFonts();
  lorvane::app::InstallPopupMenuHook();
  lorvane::app::InstallUiTrace();
  // The common controls, the control container and the shell manager of the original platform
  // have no counterpart here: the window layer registers its classes itself.
  m_pMsgDlg = std::make_unique<CMsgDlg>();
  lorvane::settings::SetAppMessageBox(m_pMsgDlg.get());
  CKPXDeviceListView::SetProgramMessageBox(m_pMsgDlg.get());

  CDODudirDlg dlg;
  dlg.DoModal();
  return false;
}

int CDODudirApp::ExitInstance() {
  lorvane::settings::SetAppMessageBox(nullptr);
  CKPXDeviceListView::SetProgramMessageBox(nullptr);
  m_pMsgDlg.reset();
  return 0;
}
