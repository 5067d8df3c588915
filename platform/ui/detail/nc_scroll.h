// The default procedure's plain window scroll bars (nc_scroll.cpp).
#pragma once

#include "win/types.h"

namespace win::detail {

struct Core;

// HTVSCROLL / HTHSCROLL on a bar, HTNOWHERE on the corner box, HTERROR elsewhere.
int NcScrollHitTest(const Core* c, POINT window_pt);
void NcScrollPaint(HWND hwnd, HDC window_dc);
// WM_NCLBUTTONDOWN on a bar: the first request, then the press is tracked by the mouse.
void NcScrollPress(HWND hwnd, int hit, POINT screen);
bool NcScrollActive();
void NcScrollMouse(POINT screen, bool released);
void NcScrollForget(HWND hwnd);

}  // namespace win::detail
