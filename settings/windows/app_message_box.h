// The program's single message box, created by the application at start-up. The settings
// form shows its messages through it; while none is set, the form uses one of its own.
#pragma once

class CMsgDlg;

namespace lorvane::settings {

void SetAppMessageBox(CMsgDlg* box);  // not owned; null when the application ends
CMsgDlg* GetAppMessageBox();

}  // namespace lorvane::settings
