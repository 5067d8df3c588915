// A window's minimised, maximised and restored states and its move and size by the mouse, as
// the default procedure's WM_SYSCOMMAND runs them.
#pragma once

#include "win/types.h"

namespace win {

void MinimizeWindow(HWND hwnd);
void MaximizeWindow(HWND hwnd);
void RestoreWindow(HWND hwnd);
// Moves (wmsz 0) or sizes (WMSZ_*) the window from screen point pt: by the desktop where it
// can, else by the layer's own tracking of the mouse.
void StartMoveSizeByMouse(HWND hwnd, int wmsz, POINT pt);
// A client size change that did not come from a state change sends its WM_SIZE.
void SendSizeUnlessStateChange(HWND hwnd);

}  // namespace win
