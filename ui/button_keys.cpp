#include "ui/button_keys.h"

#include "win/constants.h"

namespace lorvane::ui {

void TranslateEnterToSpace(win::MSG* msg) {
  if ((msg->message == win::WM_KEYDOWN || msg->message == win::WM_KEYUP) &&
      msg->wParam == win::VK_RETURN) {
    msg->wParam = win::VK_SPACE;
  }
}

}  // namespace lorvane::ui
