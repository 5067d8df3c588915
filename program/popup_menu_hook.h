// Flat popup menus: a thread hook that sees every message sent to a window and gives each
// popup-menu window ("#32768") a procedure that takes away its raised frame. Installed once at
// start-up, for the life of the program.
#pragma once

#include "win/types.h"

namespace lorvane::program {

// Installs the hook (once; later calls return the same hook).
win::HHOOK InstallPopupMenuHook();

// The hook procedure and the menu window procedure, for tests.
win::LRESULT PopupMenuHookProc(int code, win::WPARAM wp, win::LPARAM lp);
win::LRESULT FlatMenuWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wp, win::LPARAM lp);

}  // namespace lorvane::program
