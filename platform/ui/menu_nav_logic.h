// How a popup menu answers keys and choices, without windows: which item is next, what a key
// does at the open level, what choosing an item does, and which item a typed mnemonic names.
// menu_popup.cpp carries these decisions out on the open menu windows.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace win {

// What the menu's loop needs to know of one item.
struct MenuNavItem {
  UINT flags = 0;  // MF_ flags
  std::string text;
};

// Separators and dimmed or disabled items cannot be highlighted or chosen.
bool IsSelectableMenuItem(UINT flags);

// The selectable item after `from` in direction dir (+1 down, -1 up), wrapping around; from -1
// starts at the first (down) or last (up) item. -1 when no item is selectable.
int NextSelectableMenuItem(const std::vector<MenuNavItem>& items, int from, int dir);

enum class MenuKeyAction {
  kNone,
  kNext,         // highlight the next selectable item
  kPrevious,     // highlight the previous one
  kOpenSubmenu,  // open the highlighted item's submenu, its first item highlighted
  kCloseLevel,   // close the innermost submenu
  kCloseMenu,    // end tracking without a choice
  kChoose,       // choose the highlighted item
};

// A key at the innermost open level (level 0 is the tracked menu itself); hot_has_popup tells
// whether the highlighted item opens a submenu (false when none is highlighted).
MenuKeyAction MenuKeyDecision(int vk, int level, bool hot_has_popup);

enum class MenuChoice { kIgnore, kOpenSubmenu, kFinish };

// Choosing item index: nothing for no item or one that cannot be chosen, its submenu for a
// popup item (already_open: that submenu is the next level's), otherwise the end of tracking
// with the item's id.
MenuChoice MenuChoiceFor(const std::vector<MenuNavItem>& items, int index, bool already_open);

// The default mnemonic among plain text items: the first item whose "&x" is ch (either case),
// and whether it is the only one (then it is executed, otherwise selected). index -1: none.
struct MenuMnemonicMatch {
  int index = -1;
  bool unique = false;
};
MenuMnemonicMatch MatchPlainMenuMnemonic(const std::vector<MenuNavItem>& items, int ch);

}  // namespace win
