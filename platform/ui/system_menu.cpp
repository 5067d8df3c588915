// The system menu of a top-level window: shown by the default procedure for a click on the
// HTSYSMENU spot (or a right click on the caption); its choice comes back as WM_SYSCOMMAND.
#include "platform/ui/system_menu.h"

#include "platform/ui/menu.h"
#include "platform/ui/win_api.h"

namespace win {

void ShowSystemMenu(HWND hwnd, POINT screen) {
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const bool max = (style & WS_MAXIMIZE) != 0;
  const bool min = (style & WS_MINIMIZE) != 0;
  const UINT off = MF_GRAYED;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, (max || min) ? MF_STRING : off, SC_RESTORE, "&Restore");
  AppendMenu(menu, (max || min) ? off : MF_STRING, SC_MOVE, "&Move");
  AppendMenu(menu, (max || min) ? off : MF_STRING, SC_SIZE, "&Size");
  AppendMenu(menu, (style & WS_MINIMIZEBOX) && !min ? MF_STRING : off, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(menu, (style & WS_MAXIMIZEBOX) && !max ? MF_STRING : off, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  const UINT cmd = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_LEFTBUTTON | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, hwnd, nullptr));
  DestroyMenu(menu);
  // A size chosen from the menu resizes from the bottom-right corner.
  const WPARAM wp = cmd == SC_SIZE ? SC_SIZE + WMSZ_BOTTOMRIGHT : cmd;
  if (cmd != 0 && IsWindow(hwnd))
    PostMessage(hwnd, WM_SYSCOMMAND, wp, MAKELPARAM(screen.x, screen.y));
}

}  // namespace win
