// The system menu of a top-level window ("&Restore", "&Move", ... "&Close").
#pragma once

#include "win/types.h"

namespace win {

// Opens it at a screen point; the choice is posted to the window as WM_SYSCOMMAND.
void ShowSystemMenu(HWND hwnd, POINT screen);

}  // namespace win
