// Owner-drawn menu and skinned header decisions without a screen: item colours for every
// state, text and check-box places, mnemonics, header looks and pieces, the mouse state,
// the column menu and the grid lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/header_logic.h"
#include "ui/menu_logic.h"
#include "win/constants.h"

namespace {

using namespace lorvane::ui;
using namespace win;

// The kind and the state choose the colours. Disabled beats selected (the D | S row gives the
// grayed pair), and a checked command takes the selected background but keeps its resting text
// colour. The background of a check item is a fixed grey that no member of the style sets.
TEST(MenuItemPaint, ColoursForEveryState) {
  // Every colour distinct, so that a mix-up of two members shows.
  ColorMenuStyle st;
  st.crBackPopupItem = RGB(1, 0, 0);
  st.crTextNormal = RGB(2, 0, 0);
  st.crBackCommandItem = RGB(3, 0, 0);
  st.crTextDefault = RGB(4, 0, 0);
  st.crBackSelected = RGB(5, 0, 0);
  st.crBackSelectedCommand = RGB(6, 0, 0);
  st.crSeparator = RGB(7, 0, 0);
  st.crBackGrayed = RGB(8, 0, 0);
  st.crTextGrayed = RGB(9, 0, 0);
  // Each name is a bit mask, so rows can join them with |. D sets both the disabled and the grayed
  // bit, and no row tests one of them alone.
  constexpr UINT S = ODS_SELECTED, C = ODS_CHECKED, D = ODS_DISABLED | ODS_GRAYED;
  constexpr int kCmd = kMenuCommandItem, kSub = kMenuSubmenuItem, kCheck = kMenuCheckItem;
  struct Case {
    const char* what;
    UINT id;
    int kind;
    UINT state;
    bool text_step, check_box;
    COLORREF back, text;
  };
  const Case cases[] = {
      {"command at rest", 32772, kCmd, 0, true, false, st.crBackCommandItem, st.crTextDefault},
      {"command selected", 32772, kCmd, S, true, false, st.crBackSelectedCommand, st.crTextNormal},
      {"command checked", 32772, kCmd, C, true, false, st.crBackSelectedCommand, st.crTextDefault},
      {"command disabled", 32772, kCmd, D | S, true, false, st.crBackGrayed, st.crTextGrayed},
      {"submenu at rest", 1234, kSub, 0, true, false, st.crBackPopupItem, st.crTextNormal},
      {"submenu selected", 1234, kSub, S, true, false, st.crBackSelected, st.crTextNormal},
      {"submenu checked", 1234, kSub, C, true, false, st.crBackSelected, st.crTextDefault},
      {"check item disabled", 32777, kCheck, D | C, true, true, RGB(40, 40, 40), st.crTextGrayed},
      {"check item checked", 32778, kCheck, C, true, true, RGB(38, 38, 38), st.crTextDefault},
      {"check item checked, hot", 40, kCheck, C | S, true, true, RGB(38, 38, 38), st.crTextDefault},
      {"check item unchecked", 32786, kCheck, 0, true, true, RGB(38, 38, 38), st.crTextDefault},
      {"check item unchecked, hot: check box only", 7, kCheck, S, false, true, 0, 0},
      {"a command with a column command's number has no check box", 32778, kCmd, 0, true, false,
       st.crBackCommandItem, st.crTextDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The kind decides about the check box, not the number: 32778 appears once as kCheck with a
    // box and once as kCmd without one.
    const MenuItemPaint p = ChooseMenuItemPaint(st, c.id, c.kind, c.state);
    EXPECT_FALSE(p.separator);
    EXPECT_EQ(c.text_step, p.text_step);
    EXPECT_EQ(c.check_box, p.check_box);
    // A hot unchecked check item paints no background or text, so the zeros in its row are only
    // fillers and are not compared.
    if (c.text_step) {
      EXPECT_EQ(c.back, p.back);
      EXPECT_EQ(c.text, p.text);
    }
  }
  // The separator is known by its id alone. It is passed here as a selected command and still
  // comes back with the separator colour and no text step.
  const MenuItemPaint sep = ChooseMenuItemPaint(st, kMenuSeparatorId, kCmd, S);
  EXPECT_TRUE(sep.separator);
  EXPECT_EQ(st.crSeparator, sep.back);
  EXPECT_FALSE(sep.text_step);
}

TEST(MenuLayout, TextAndShortcutPlaces) {
  // The item is 170 wide and 25 high. With 3 as the second argument the text starts 23 pixels in
  // (2 + 23 = 25) and one pixel down (27 + 1 = 28).
  const RECT item{2, 27, 172, 52};
  const MenuTextRects plain = LayoutMenuText(item, 3, false);
  EXPECT_EQ((RECT{25, 28, 172, 52}), plain.left);
  // With a shortcut the item is split 50 pixels before its right edge: 172 - 50 = 122. The left
  // piece ends where the right one begins, so the two texts cannot overlap.
  const MenuTextRects tab = LayoutMenuText(item, 3, true);
  EXPECT_EQ((RECT{25, 28, 122, 52}), tab.left);
  EXPECT_EQ((RECT{122, 28, 172, 52}), tab.right);
}

TEST(MenuLayout, CheckBoxRingsFillAndTick) {
  // The box is a square built on the item's height, not its width: its right edge is 2 + 25 - 6 =
  // 21, which makes it 13 by 13.
  const MenuCheckBox b = LayoutMenuCheckBox(RECT{2, 27, 172, 52}, 25);
  EXPECT_EQ((RECT{8, 33, 21, 46}), b.outer);  // 25 % of 25 is 6 on every side
  // Each step goes in by one pixel on every side, so the squares measure 13, 11 and 9.
  EXPECT_EQ((RECT{9, 34, 20, 45}), b.inner);
  EXPECT_EQ((RECT{10, 35, 19, 44}), b.fill);
  // 5 % of the 13-pixel square truncates to nothing: the tick spans the square.
  EXPECT_EQ((POINT{20, 33}), b.tick[0]);
  // The tick runs from the top right down to the bottom edge and then up to the left edge. The 46
  // equals outer.bottom, which is one past the last row of the square.
  EXPECT_EQ((POINT{12, 46}), b.tick[1]);
  EXPECT_EQ((POINT{8, 41}), b.tick[2]);
  EXPECT_EQ(RGB(45, 45, 45), CheckBoxRingColor(false));
  EXPECT_EQ(RGB(48, 48, 48), CheckBoxRingColor(true));
  EXPECT_EQ(RGB(75, 75, 75), CheckBoxFillColor(false));
  EXPECT_EQ(RGB(85, 85, 85), CheckBoxFillColor(true));
  EXPECT_EQ(RGB(117, 162, 210), CheckBoxTickColor(false));
  EXPECT_EQ(RGB(130, 165, 190), CheckBoxTickColor(true));
}

TEST(MenuMnemonic, UniqueExecutesSeveralSelectWithWrapAround) {
  using Texts = std::vector<std::optional<std::string>>;
  const Texts single = {"Open Home Page (&O)", "Copy (&C) \tCtrl+C"};
  // The low word of the result is the position and the high word the action. Case does not matter:
  // 'c' finds "&C".
  EXPECT_EQ(MAKELRESULT(1, MNC_EXECUTE), MatchMenuMnemonic(single, -1, 'c'));
  EXPECT_EQ(MAKELRESULT(0, MNC_EXECUTE), MatchMenuMnemonic(single, 1, 'O'));
  // Zero means no match. It cannot be mistaken for position 0, because a match also carries a
  // nonzero action in the high word.
  EXPECT_EQ(0, MatchMenuMnemonic(single, -1, 'x'));

  // Position 1 is not an owner-drawn item with data; position 5 ends in "&".
  const Texts several = {"&Alpha", std::nullopt, "&apple", "&Bravo", "&Axe", "A&"};
  struct Case {
    int highlighted, want;
  };
  // The search starts after the highlighted item and wraps. From 2 it finds 4; from 4 it passes 5
  // and comes round to 0; -1 means nothing is highlighted, so it starts at 0.
  for (const Case c : {Case{-1, 0}, Case{0, 2}, Case{1, 2}, Case{2, 4}, Case{4, 0}, Case{5, 0}}) {
    SCOPED_TRACE(c.highlighted);
    EXPECT_EQ(MAKELRESULT(c.want, MNC_SELECT), MatchMenuMnemonic(several, c.highlighted, 'a'));
  }
  // A letter with one match executes even when that item is already highlighted.
  EXPECT_EQ(MAKELRESULT(3, MNC_EXECUTE), MatchMenuMnemonic(several, 3, 'b'));
}

TEST(HeaderLooks, BitmapsOfEveryLook) {
  struct Case {
    bool pressed, hot;
    int left, middle, right, up, down;
  };
  const Case cases[] = {
      {false, false, 175, 172, 178, 164, 167},
      {false, true, 177, 174, 180, 165, 169},
      {true, false, 176, 173, 179, 166, 170},
      {true, true, 176, 173, 179, 166, 170},  // pressed wins
  };
  for (const Case& c : cases) {
    const HeaderLook look = ChooseHeaderLook(c.pressed, c.hot);
    const HeaderLookBitmaps b = HeaderBitmaps(look);
    EXPECT_EQ(c.left, b.left);
    EXPECT_EQ(c.middle, b.middle);
    EXPECT_EQ(c.right, b.right);
    EXPECT_EQ(c.up, HeaderArrowBitmap(look, 0));
    EXPECT_EQ(c.down, HeaderArrowBitmap(look, 1));
    // The value 3 shows that the down arrow is not tied to 1 alone.
    EXPECT_EQ(c.down, HeaderArrowBitmap(look, 3));
  }
}

TEST(HeaderLayout, PiecesTextAndArrowOddHeightOneTaller) {
  // A height of 19 grows to 20. The end pieces are 2 wide, the text stops 10 before the right
  // edge, and the arrow's 11 pixels end where the right piece begins.
  const HeaderItemLayout odd = LayoutHeaderItem(RECT{100, 0, 200, 19});
  EXPECT_EQ((RECT{100, 0, 200, 20}), odd.item);
  EXPECT_EQ((RECT{100, 0, 102, 20}), odd.left);
  EXPECT_EQ((RECT{102, 0, 198, 20}), odd.middle);
  EXPECT_EQ((RECT{198, 0, 200, 20}), odd.right);
  EXPECT_EQ((RECT{102, 0, 190, 20}), odd.text);
  EXPECT_EQ((RECT{187, 0, 198, 20}), odd.arrow);
  EXPECT_EQ(20, LayoutHeaderItem(RECT{0, 0, 50, 20}).item.bottom);
}

TEST(HeaderMouse, PressedOnlyOverTheItemWithTheButtonDown) {
  // Each refusal below changes one condition of this line: another item, the button up, or a hit
  // other than on the header.
  EXPECT_TRUE(HeaderItemPressed(2, 2, HHT_ONHEADER, true));
  EXPECT_FALSE(HeaderItemPressed(2, 3, HHT_ONHEADER, true));
  EXPECT_FALSE(HeaderItemPressed(2, 2, HHT_ONHEADER, false));
  EXPECT_FALSE(HeaderItemPressed(2, 2, HHT_ONDIVIDER, true));
  EXPECT_FALSE(HeaderItemPressed(2, 2, HHT_BELOW, true));
}

TEST(HeaderMouse, HotItemAndDraggedBelow) {
  HeaderMouseState s;
  // The result says whether a redraw is needed, which is the case when the hot item changes.
  EXPECT_TRUE(HeaderMouseMove(&s, 0, 1, HHT_ONHEADER));
  EXPECT_EQ(1, s.hot_item);
  EXPECT_FALSE(HeaderMouseMove(&s, 0, 1, HHT_ONHEADER)) << "same item: no redraw";
  EXPECT_TRUE(HeaderMouseMove(&s, 0, -1, HHT_NOWHERE));
  EXPECT_EQ(-1, s.hot_item);

  // A left-button drag: below the header sets the flag, back on the header keeps it, off
  // the header elsewhere clears it.
  s.button_down = true;
  EXPECT_FALSE(HeaderMouseMove(&s, MK_LBUTTON, 2, HHT_ONHEADER));
  EXPECT_FALSE(s.dragged_below);
  HeaderMouseMove(&s, MK_LBUTTON, -1, HHT_BELOW);
  EXPECT_TRUE(s.dragged_below);
  HeaderMouseMove(&s, MK_LBUTTON, 2, HHT_ONHEADER);
  EXPECT_TRUE(s.dragged_below);
  HeaderMouseMove(&s, MK_LBUTTON, -1, HHT_BELOW);
  HeaderMouseMove(&s, MK_LBUTTON, -1, HHT_TORIGHT);
  EXPECT_FALSE(s.dragged_below);
  // With another key held the flag is left alone.
  HeaderMouseMove(&s, MK_LBUTTON | MK_SHIFT, -1, HHT_BELOW);
  // The flag was false before this move, and MK_LBUTTON alone would have set it, so the added
  // MK_SHIFT is what kept it unchanged.
  EXPECT_FALSE(s.dragged_below);
}

TEST(HeaderColumnMenu, CommandsChooseItemsInOrderAndNothingElse) {
  const struct {
    UINT command;
    std::size_t items;
    int item;
  } cases[] = {
      {kFirstColumnCommand, 8, 0},
      {kFirstColumnCommand + 7, 8, 7},
      {kFirstColumnCommand + 8, 8, -1},  // past the items
      {kFirstColumnCommand - 1, 8, -1},
      {kFirstColumnCommand, 0, -1},  // no items, no menu
      {kFirstColumnCommand + kMaxColumnMenuItems, 100, -1},
  };
  // The index is the command minus kFirstColumnCommand, and -1 stands for everything outside the
  // items. The command is unsigned, so the number just below the first needs care: a plain
  // subtraction would wrap to a huge value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(c.item, ColumnMenuItemOf(c.command, c.items));
  }
}

TEST(GridLines, FollowScrollingAndStopAtTheRightEdge) {
  const std::vector<int> widths = {100, 80, 120};
  // A line stands at the running sum of the widths less the scroll offset: 100, 180 and 300. Those
  // at or beyond the right edge are left out, so 300 is missing at 250.
  EXPECT_EQ((std::vector<int>{100, 180}), GridLineXs(0, widths, 250));
  EXPECT_EQ((std::vector<int>{100, 180, 300}), GridLineXs(0, widths, 400));
  EXPECT_EQ((std::vector<int>{70, 150}), GridLineXs(30, widths, 250));
  EXPECT_EQ((std::vector<int>{50, 130}), GridLineXs(50, widths, 250)) << "250 is the edge";
  // The first line would fall exactly on the edge, so nothing is left to draw.
  EXPECT_TRUE(GridLineXs(0, widths, 100).empty());
}

}  // namespace
