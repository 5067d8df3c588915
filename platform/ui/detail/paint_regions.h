// What needs painting in a window and the drawing contexts on its picture, below the window
// API's InvalidateRect, UpdateWindow, RedrawWindow, BeginPaint and GetDC (paint.cpp).
#pragma once

#include "win/types.h"

namespace win::detail {

struct Core;

// rect: client coordinates, null for the whole client area.
void InvalidateClientRect(Core* c, const RECT* rect, bool erase);
void ValidateClientRect(Core* c, const RECT* rect);
// Paints now what is pending, if the window shows.
void RepaintPendingNow(Core* c);
// The frame (non-client area) paints again.
void InvalidateFrame(Core* c);
// A context on the part to paint; sends WM_ERASEBKGND first when erasing was asked.
HDC BeginPaintOn(Core* c, PAINTSTRUCT* out);
// A context on the client area or the whole window; drawing shows at once.
HDC OpenWindowDC(Core* c, bool whole);
void CloseDC(HDC dc);

}  // namespace win::detail
