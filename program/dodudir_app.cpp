#include "program/dodudir_app.h"

#include "program/dodudir_dlg.h"
#include "program/popup_menu_hook.h"
#include "program/ui_trace.h"
#include "ui/app_message_box.h"
#include "ui/fonts.h"
#include "ui/msg_dlg.h"

CDODudirApp::CDODudirApp() = default;
CDODudirApp::~CDODudirApp() = default;

bool CDODudirApp::InitInstance() {
  lorvane::ui::PrepareFonts();
  lorvane::program::InstallPopupMenuHook();
  lorvane::program::InstallUiTrace();
  // The common controls, the control container and the shell manager of the original platform
  // have no counterpart here: the window layer registers its classes itself.
  m_pMsgDlg = std::make_unique<CMsgDlg>();
  lorvane::ui::SetAppMessageBox(m_pMsgDlg.get());

  CDODudirDlg dlg;
  dlg.DoModal();
  return false;
}

int CDODudirApp::ExitInstance() {
  lorvane::ui::SetAppMessageBox(nullptr);
  m_pMsgDlg.reset();
  return 0;
}
