// Decisions of the owner-drawn menu apart from its painting: which background, text colour
// and check box an item gets for its state, where its texts and check box go, and which item
// a typed mnemonic executes or highlights.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "res/skin/palette.h"
#include "win/types.h"

namespace lorvane::ui {

namespace palette = lorvane::palette;
using win::COLORREF;

// The colours and metrics a menu copies to every menu built from it.
struct ColorMenuStyle {
  COLORREF crBackPopupItem = palette::kMenuBack;
  COLORREF crTextNormal = palette::kWhite;
  COLORREF crBackCommandItem = palette::kMenuBack;
  COLORREF crTextDefault = palette::kWhite;
  COLORREF crBackSelected = palette::kAccent;
  COLORREF crBackSelectedCommand = palette::kAccent;
  COLORREF crSeparator = palette::kMenuSeparator;
  COLORREF crBackGrayed = palette::kMenuBack;
  COLORREF crTextGrayed = palette::kTextDisabled;
  int textInset = 3;    // counted twice
  int itemHeight = 25;  // command and submenu items
};

// Kinds of item records.
inline constexpr int kMenuCommandItem = 1;
inline constexpr int kMenuSubmenuItem = 2;
// A command item drawn with a check box that shows its checked state (the header's column
// choices); its owner sets the kind on the item's record.
inline constexpr int kMenuCheckItem = 3;
// Item id a separator gets when a menu is rebuilt (also its MF_SEPARATOR flag value).
inline constexpr win::UINT kMenuSeparatorId = 2048;
inline constexpr int kMenuItemWidth = 170;
// Width of the right-hand part that shows the text from the tab on.
inline constexpr int kMenuShortcutWidth = 50;
inline constexpr COLORREF kMenuHighlight = palette::kAccent;
inline constexpr COLORREF kMenuColumnBack = palette::kPanel;
inline constexpr COLORREF kMenuColumnBackGrayed = palette::kMenuColumnBackDisabled;

// How one item is painted.
struct MenuItemPaint {
  bool separator = false;  // a 1-pixel line of crSeparator, nothing else
  bool text_step = false;  // fill with back (then the highlight when selected) and draw text
  bool check_box = false;
  COLORREF back = 0;
  COLORREF text = 0;
};
// state: the ODS_ bits of the draw request; kind: kMenuCommandItem, kMenuSubmenuItem or
// kMenuCheckItem.
MenuItemPaint ChooseMenuItemPaint(const ColorMenuStyle& style, win::UINT id, int kind,
                                  win::UINT state);

// Rectangles of an item's text: the whole text without a tab; with one, the part before it
// and the part from it on (the last 50 pixels of the item).
struct MenuTextRects {
  win::RECT left{};
  win::RECT right{};  // empty without a tab
};
MenuTextRects LayoutMenuText(const win::RECT& item, int text_inset, bool has_tab);

// The check box of a column item: two rings, the fill inside them, and the tick.
struct MenuCheckBox {
  win::RECT outer{};  // first ring
  win::RECT inner{};  // second ring
  win::RECT fill{};
  win::POINT tick[3]{};
};
MenuCheckBox LayoutMenuCheckBox(const win::RECT& item, int item_height);
COLORREF CheckBoxRingColor(bool disabled);
COLORREF CheckBoxFillColor(bool disabled);
COLORREF CheckBoxTickColor(bool disabled);

// The WM_MENUCHAR answer. texts: per position, the record text of an owner-drawn item with
// item data (nullopt for any other item); highlighted: position of the highlighted item or
// -1. 0 without a match, MNC_EXECUTE with the only match, else MNC_SELECT with the first
// match after the highlighted item (wrapping to the first match).
win::LRESULT MatchMenuMnemonic(const std::vector<std::optional<std::string>>& texts,
                               int highlighted, int ch);

}  // namespace lorvane::ui
