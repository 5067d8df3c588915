// What a window is now, as the window API's getters answer it (GetWindowRect, GetClientRect,
// ClientToScreen, ScreenToClient, IsWindowVisible, IsWindowEnabled, IsZoomed, GetParent,
// GetWindowText), for the layer's Qt side below the API. Each fails cleanly for a window that
// is gone.
#pragma once

#include <string>

#include "win/types.h"

namespace win::detail {

bool WindowRectOnScreen(HWND hwnd, RECT* rect);
bool ClientRectOf(HWND hwnd, RECT* rect);  // 0, 0, the client's width and height
bool ClientPointToScreen(HWND hwnd, POINT* pt);
bool ScreenPointToClient(HWND hwnd, POINT* pt);
bool WindowShows(HWND hwnd);
bool WindowEnabled(HWND hwnd);
bool WindowZoomed(HWND hwnd);
HWND ParentOrOwner(HWND hwnd);      // the parent of a child, the owner of a top-level window
std::string WindowText(HWND hwnd);  // through WM_GETTEXTLENGTH and WM_GETTEXT

}  // namespace win::detail
