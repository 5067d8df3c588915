#include "settings/windows/app_message_box.h"

namespace lorvane::settings {

namespace {
CMsgDlg* g_box = nullptr;  // user-interface thread only
}  // namespace

void SetAppMessageBox(CMsgDlg* box) {
  g_box = box;
}

CMsgDlg* GetAppMessageBox() {
  return g_box;
}

}  // namespace lorvane::settings
