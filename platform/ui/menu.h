// Menus: handles with items (command, popup, separator, owner-drawn), menus loaded from the
// resources by number, and popup menus tracked at a point. The chosen command reaches the
// owner as WM_COMMAND (posted after the menu closed) unless TPM_RETURNCMD asks for it back.
// Owner-drawn items are measured and drawn by the owner (WM_MEASUREITEM, WM_DRAWITEM with
// ODT_MENU); typed characters go to the owner as WM_MENUCHAR.
#pragma once

#include <string>

#include "win/types.h"

namespace win {

// Sent to a popup menu's "#32768" window after WM_CREATE, before it is sized and shown.
inline constexpr UINT MN_SIZEWINDOW = 0x01E2;
// Code of the WH_MSGFILTER hooks for messages of a tracked menu.
inline constexpr int MSGF_MENU = 2;

HMENU CreateMenu();
HMENU CreatePopupMenu();
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);
HMENU LoadMenu(int id);
// With MF_POPUP, id is the submenu handle; with MF_OWNERDRAW, text is the item data.
bool AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text);
bool RemoveMenu(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int pos);  // -1 (as UINT) for popups
HMENU GetSubMenu(HMENU menu, int pos);
std::string GetMenuString(HMENU menu, UINT item, UINT flags);
// MF_* bits (MF_HILITE for the highlighted item of a tracked menu), 0xFFFFFFFF when none.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
UINT_PTR GetMenuItemData(HMENU menu, UINT item, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);  // previous state or 0xFFFFFFFF
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuHighlighted(HMENU menu);  // position of the highlighted item while tracked, -1
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void* params);
// The popup window of the menu being tracked, or null.
HWND GetTrackedMenuWindow();

// The C++ object of a menu (the role MFC's CMenu plays): owner-drawn items of a menu with an
// attached object are measured and drawn by it when the owner window does not handle them.
class Menu {
 public:
  Menu() = default;
  virtual ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  bool Attach(HMENU menu);
  HMENU Detach();
  static Menu* FromHandle(HMENU menu);

  virtual void DrawItem(DRAWITEMSTRUCT*) {}
  virtual void MeasureItem(MEASUREITEMSTRUCT*) {}

  // Sends an owner-draw request to the object of the menu that holds the item.
  static bool DispatchOwnerDraw(UINT msg, LPARAM lp);
};

}  // namespace win
