// The default procedure's plain window scroll bars.
#pragma once

#include "win/types.h"

namespace win {

namespace detail {
struct Core;
}

// HTVSCROLL / HTHSCROLL on a bar, HTNOWHERE on the corner box, HTERROR elsewhere.
int NcScrollHitTest(const detail::Core* c, POINT window_pt);
void NcScrollPaint(HWND hwnd, HDC window_dc);
// WM_NCLBUTTONDOWN on a bar: the first request, then the press is tracked by the mouse (the
// bars take the mouse from the windows meanwhile: detail::InstallMouseGrab).
void NcScrollPress(HWND hwnd, int hit, POINT screen);

}  // namespace win
