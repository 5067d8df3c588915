// The desktop's screens, each an HMONITOR, and its mouse cursors.
#pragma once

#include "win/types.h"

namespace win::detail {

SIZE PrimaryScreenSize();  // 0 × 0 without a screen
bool PrimaryWorkArea(RECT* out);
HMONITOR PrimaryMonitor();
HMONITOR MonitorAt(POINT pt);       // null where no screen is
HMONITOR NearestMonitor(POINT pt);  // the screen closest to pt; null without a screen
// The screen's rectangle and work area; false for a screen that is gone.
bool MonitorRects(HMONITOR monitor, MONITORINFO* info);
bool PlatformIsWayland();

// The desktop's cursor for IDC_*, null for others.
HCURSOR StandardCursor(int id);
// Shows cursor over the window's widget.
void ShowCursorOver(HWND hwnd, HCURSOR cursor);

}  // namespace win::detail
