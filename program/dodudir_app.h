// CDODudirApp: the application object. Prepares the fonts, flattens popup menus, creates the
// program's single message box and runs the main window modally; no message loop follows.
#pragma once

#include <memory>

class CMsgDlg;

class CDODudirApp {
 public:
  CDODudirApp();
  ~CDODudirApp();
  CDODudirApp(const CDODudirApp&) = delete;
  CDODudirApp& operator=(const CDODudirApp&) = delete;

  // Start-up in its fixed order, then the main window until it closes. Returns false: the
  // application ends when the main window has closed.
  bool InitInstance();
  // Destroys the message box. Returns the exit code.
  int ExitInstance();

  CMsgDlg* GetMessageBox() const { return m_pMsgDlg.get(); }

 private:
  std::unique_ptr<CMsgDlg> m_pMsgDlg;
};
