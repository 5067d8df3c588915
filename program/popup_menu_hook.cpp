/*
 * Flattens popup menus by replacing a menu window's procedure when the hook first meets it. The
 * old procedure is kept in a map by window handle, and the replacement passes messages on to it
 * until the window is destroyed. The map has no lock, so hook and menu windows must stay on one
 * thread.
 */
#include "program/popup_menu_hook.h"

#include <map>

#include "platform/ui/win_api.h"

using namespace win;

namespace lorvane::program {
namespace {

constexpr UINT kMenuSizeWindow = 0x1E2;  // sent to a menu window before it is sized
constexpr const char* kPopupMenuClass = "#32768";

HHOOK g_hook = nullptr;

// The procedure each subclassed menu window had before; user-interface thread only.
std::map<HWND, WNDPROC>& PreviousProcs() {
  static std::map<HWND, WNDPROC> procs;
  return procs;
}

LRESULT CallPrevious(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const auto it = PreviousProcs().find(hwnd);
  const WNDPROC previous = it != PreviousProcs().end() ? it->second : nullptr;
  return CallWindowProc(previous, hwnd, msg, wp, lp);
}

}  // namespace

LRESULT FlatMenuWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      const LRESULT result = CallPrevious(hwnd, msg, wp, lp);
      SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) & WS_BORDER);
      SetWindowLong(hwnd, GWL_EXSTYLE,
                    GetWindowLong(hwnd, GWL_EXSTYLE) & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
      return result;
    }
    case WM_WINDOWPOSCHANGING: {
      // The raised frame is gone, so the window is smaller by its width.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      // Done before the old procedure runs, because it receives the same structure. With a border
      // metric of 1, each dimension loses 2 * 1 + 4 = 6 pixels.
      pos->cx -= 2 * GetSystemMetrics(SM_CXBORDER) + 4;
      pos->cy -= 2 * GetSystemMetrics(SM_CYBORDER) + 4;
      CallPrevious(hwnd, msg, wp, lp);
      return 0;
    }
    case WM_GETICON:
      return 0;
    case WM_NCDESTROY: {
      // The old procedure is looked up in the map, so it must get this last message before the
      // entry goes. A leftover entry could later match a reused handle.
      const LRESULT result = CallPrevious(hwnd, msg, wp, lp);
      PreviousProcs().erase(hwnd);
      return result;
    }
    default:
      return CallPrevious(hwnd, msg, wp, lp);
  }
}

LRESULT PopupMenuHookProc(int code, WPARAM wp, LPARAM lp) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lp);
  // The procedure comparison prevents a second replacement, which would record the flat procedure
  // as its own predecessor and make it call itself without end.
  if (code == HC_ACTION && cwp != nullptr &&
      (cwp->message == WM_CREATE || cwp->message == kMenuSizeWindow) &&
      GetClassName(cwp->hwnd) == kPopupMenuClass &&
      GetWindowProc(cwp->hwnd) != &FlatMenuWindowProc) {
    PreviousProcs()[cwp->hwnd] = SetWindowProc(cwp->hwnd, &FlatMenuWindowProc);
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

HHOOK InstallPopupMenuHook() {
  if (g_hook == nullptr)
    g_hook = SetWindowsHookEx(WH_CALLWNDPROC, &PopupMenuHookProc);
  return g_hook;
}

}  // namespace lorvane::program
