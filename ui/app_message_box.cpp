#include "ui/app_message_box.h"

#include "platform/ui/win_api.h"
#include "ui/msg_dlg.h"

namespace lorvane::ui {

namespace {
CMsgDlg* g_box = nullptr;  // user-interface thread only
}  // namespace

void SetAppMessageBox(CMsgDlg* box) {
  g_box = box;
}

CMsgDlg* GetAppMessageBox() {
  return g_box;
}

void ShowAppMessage(win::HWND owner, win::HWND disable, int message_id, int caption_id,
                    int icon_kind) {
  // Closing the box gives the keyboard back to the control that had it (the button that
  // asked), which disabling its window took away; a caller may move it on afterwards.
  const win::HWND focus = win::GetFocus();
  const bool was_disabled = disable && win::EnableWindow(disable, false);
  if (g_box) {
    g_box->ShowMessage(message_id, caption_id, icon_kind);
  } else {
    CMsgDlg box(owner);
    box.ShowMessage(message_id, caption_id, icon_kind);
  }
  if (disable && !was_disabled)
    win::EnableWindow(disable, true);
  if (focus != nullptr && win::IsWindow(focus) && win::IsWindowEnabled(focus) &&
      win::GetFocus() != focus)
    win::SetFocus(focus);
}

}  // namespace lorvane::ui
