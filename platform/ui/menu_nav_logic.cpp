/*
 * Works out menu navigation from item flags and text alone and keeps no state between calls.
 * IsSelectableMenuItem is the shared test: both the arrow-key step and the choice go through it,
 * so an item the arrows skip cannot be chosen either. Key handling only names an action, which the
 * caller then carries out.
 */
#include "platform/ui/menu_nav_logic.h"

#include <cctype>

#include "win/constants.h"

namespace win {

bool IsSelectableMenuItem(UINT flags) {
  return !(flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

int NextSelectableMenuItem(const std::vector<MenuNavItem>& items, int from, int dir) {
  const int n = static_cast<int>(items.size());
  int i = from;
  for (int k = 0; k < n; ++k) {
    // Adding n keeps the remainder non-negative: with n = 4, going up from 0 gives (0 - 1 + 4) % 4
    // = 3. After n steps `from` itself has been tried last.
    i = i < 0 ? (dir > 0 ? 0 : n - 1) : (i + dir + n) % n;
    if (IsSelectableMenuItem(items[static_cast<std::size_t>(i)].flags))
      return i;
  }
  return -1;
}

MenuKeyAction MenuKeyDecision(int vk, int level, bool hot_has_popup) {
  switch (vk) {
    case VK_DOWN:
      return MenuKeyAction::kNext;
    case VK_UP:
      return MenuKeyAction::kPrevious;
    case VK_RIGHT:
      return hot_has_popup ? MenuKeyAction::kOpenSubmenu : MenuKeyAction::kNone;
    case VK_LEFT:
      return level > 0 ? MenuKeyAction::kCloseLevel : MenuKeyAction::kNone;
    case VK_ESCAPE:
      return level > 0 ? MenuKeyAction::kCloseLevel : MenuKeyAction::kCloseMenu;
    case VK_RETURN:
      return MenuKeyAction::kChoose;
    default:
      return MenuKeyAction::kNone;
  }
}

MenuChoice MenuChoiceFor(const std::vector<MenuNavItem>& items, int index, bool already_open) {
  if (index < 0 || index >= static_cast<int>(items.size()))
    return MenuChoice::kIgnore;
  const UINT flags = items[static_cast<std::size_t>(index)].flags;
  if (!IsSelectableMenuItem(flags))
    return MenuChoice::kIgnore;
  if (flags & MF_POPUP)
    return already_open ? MenuChoice::kIgnore : MenuChoice::kOpenSubmenu;
  return MenuChoice::kFinish;
}

MenuMnemonicMatch MatchPlainMenuMnemonic(const std::vector<MenuNavItem>& items, int ch) {
  MenuMnemonicMatch match;
  int count = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    if (it.flags & MF_OWNERDRAW)
      continue;
    // Only the first '&' counts, and one that ends the text names no letter.
    const std::size_t amp = it.text.find('&');
    if (amp == std::string::npos || amp + 1 >= it.text.size())
      continue;
    if (std::toupper(static_cast<unsigned char>(it.text[amp + 1])) == std::toupper(ch)) {
      if (match.index < 0)
        match.index = static_cast<int>(i);
      ++count;
    }
  }
  match.unique = count == 1;
  return match;
}

}  // namespace win
