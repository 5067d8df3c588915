// Internal shape of a menu handle.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace win {
class Menu;  // menu.h: the C++ object a menu may have
}

struct win::HMENU__ {
  struct Item {
    UINT flags = 0;
    UINT_PTR id = 0;
    std::string text;
    HMENU sub = nullptr;
    UINT_PTR data = 0;
  };
  bool popup = false;
  std::vector<Item> items;
  Menu* object = nullptr;
  int highlighted = -1;
};

namespace win::detail {
bool MenuValid(HMENU menu);
// Item by command id (searching submenus) or by position.
HMENU__::Item* FindMenuItem(HMENU menu, UINT item, UINT flags, HMENU* owner_menu = nullptr,
                            int* pos = nullptr);
// Set while a popup is measured or drawn, so menu objects can be found for item requests.
HMENU& TrackedMenu();
}  // namespace win::detail
