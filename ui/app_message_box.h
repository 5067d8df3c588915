// The program's single message box, created by the application at start-up, and the one way
// the program's windows show a message in it (the device list's column-file errors, the
// settings form's results).
#pragma once

#include "win/types.h"

class CMsgDlg;

namespace lorvane::ui {

void SetAppMessageBox(CMsgDlg* box);  // not owned; null when the application ends
CMsgDlg* GetAppMessageBox();

// Shows the message modally in the application's box; while none is set (a window made
// without the application), in a box of its own over owner. disable stays disabled while the
// box is open and is enabled again afterwards, unless it was disabled already.
// icon_kind: kMsgIconError or kMsgIconInformation (ui/msg_dlg_layout.h).
void ShowAppMessage(win::HWND owner, win::HWND disable, int message_id, int caption_id,
                    int icon_kind);

}  // namespace lorvane::ui
