// Popup-menu navigation without windows: the next selectable item, what keys do at a level,
// what choosing does, and the default mnemonic.
#include <gtest/gtest.h>

#include "platform/ui/menu_nav_logic.h"
#include "win/constants.h"

namespace {

using namespace win;

// Open, a separator, Dimmed (grayed), a submenu, Close.
const std::vector<MenuNavItem> kItems = {
    {0, "&Open"}, {MF_SEPARATOR, ""}, {MF_GRAYED, "&Dimmed"}, {MF_POPUP, "&More"}, {0, "&Close"}};

// A start of -1 means nothing is highlighted: going down then finds the first item and going up
// the last. From 0 downwards the search passes the separator at 1 and the dimmed item at 2 and
// lands on 3.
TEST(MenuNavLogic, NextSelectableSkipsSeparatorsAndDimmedItemsAndWraps) {
  struct Case {
    int from, dir, expected;
  };
  const Case cases[] = {
      {-1, 1, 0}, {-1, -1, 4}, {0, 1, 3}, {3, 1, 4}, {4, 1, 0},  // wraps to the top
      {0, -1, 4},                                                // and to the bottom
      {3, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, NextSelectableMenuItem(kItems, c.from, c.dir)) << c.from << " " << c.dir;
  // With nothing selectable the search has to end after one round and report -1 instead of
  // wrapping forever. A disabled item is skipped like a grayed one.
  const std::vector<MenuNavItem> none = {{MF_SEPARATOR, ""}, {MF_DISABLED, "x"}};
  EXPECT_EQ(-1, NextSelectableMenuItem(none, -1, 1));
  EXPECT_EQ(-1, NextSelectableMenuItem({}, -1, 1));
}

// Level 0 is the tracked menu and higher levels are submenus. Escape therefore closes one level at
// 2 but the whole menu at 0. Return gives kChoose even on an item with a popup; whether that opens
// the submenu is settled by MenuChoiceFor.
TEST(MenuNavLogic, KeysAtTheTrackedMenuAndInASubmenu) {
  struct Case {
    int vk, level;
    bool hot_has_popup;
    MenuKeyAction expected;
  };
  const Case cases[] = {
      {VK_DOWN, 0, false, MenuKeyAction::kNext},
      {VK_UP, 1, false, MenuKeyAction::kPrevious},
      {VK_RIGHT, 0, true, MenuKeyAction::kOpenSubmenu},
      {VK_RIGHT, 0, false, MenuKeyAction::kNone},
      {VK_LEFT, 1, false, MenuKeyAction::kCloseLevel},
      {VK_LEFT, 0, false, MenuKeyAction::kNone},  // the tracked menu stays open
      {VK_ESCAPE, 2, false, MenuKeyAction::kCloseLevel},
      {VK_ESCAPE, 0, false, MenuKeyAction::kCloseMenu},
      {VK_RETURN, 0, true, MenuKeyAction::kChoose},
      {'A', 0, false, MenuKeyAction::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, MenuKeyDecision(c.vk, c.level, c.hot_has_popup))
        << c.vk << " " << c.level;
}

// The last argument says whether the item's submenu is already open. Indexes outside the list, -1
// and 5 for these five items, are ignored.
TEST(MenuNavLogic, ChoosingAnItem) {
  EXPECT_EQ(MenuChoice::kFinish, MenuChoiceFor(kItems, 0, false));
  EXPECT_EQ(MenuChoice::kIgnore, MenuChoiceFor(kItems, 1, false)) << "separator";
  EXPECT_EQ(MenuChoice::kIgnore, MenuChoiceFor(kItems, 2, false)) << "dimmed";
  EXPECT_EQ(MenuChoice::kOpenSubmenu, MenuChoiceFor(kItems, 3, false));
  EXPECT_EQ(MenuChoice::kIgnore, MenuChoiceFor(kItems, 3, true)) << "its submenu is open already";
  EXPECT_EQ(MenuChoice::kIgnore, MenuChoiceFor(kItems, -1, false));
  EXPECT_EQ(MenuChoice::kIgnore, MenuChoiceFor(kItems, 5, false));
}

// Letters match without regard to case. When a letter is shared, the first match is returned with
// unique false, so it is only selected. Once the owner-drawn "&Copy" is left out of the search,
// "&Close" at index 1 becomes the single match.
TEST(MenuNavLogic, PlainMnemonicsExecuteAUniqueMatchAndSelectAShared) {
  struct Case {
    std::vector<MenuNavItem> items;
    int ch;
    int index;
    bool unique;
  };
  const Case cases[] = {
      {kItems, 'o', 0, true},
      {kItems, 'C', 4, true},
      {kItems, 'x', -1, false},
      {{{0, "&Copy"}, {0, "&Close"}}, 'c', 0, false},  // shared: the first, selected
      {{{MF_OWNERDRAW, "&Copy"}, {0, "&Close"}},
       'c',
       1,
       true},  // owner-drawn items answer themselves
      {{{0, "Trailing&"}}, 'g', -1, false},
  };
  for (const Case& c : cases) {
    const MenuMnemonicMatch m = MatchPlainMenuMnemonic(c.items, c.ch);
    EXPECT_EQ(c.index, m.index) << static_cast<char>(c.ch);
    // Without a match, only the index of -1 is part of the contract checked here; the unique flag
    // is not looked at.
    if (c.index >= 0) {
      EXPECT_EQ(c.unique, m.unique) << static_cast<char>(c.ch);
    }
  }
}

}  // namespace
