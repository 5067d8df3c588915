// Keyboard behaviour shared by the owner-drawn buttons.
#pragma once

#include "win/types.h"

namespace lorvane::ui {

// Enter pressed or released on a button acts as Space, so Enter presses the focused button.
void TranslateEnterToSpace(win::MSG* msg);

}  // namespace lorvane::ui
