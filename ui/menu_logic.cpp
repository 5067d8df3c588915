#include "ui/menu_logic.h"

#include <cctype>

#include "win/constants.h"

namespace lorvane::ui {

using win::ODS_CHECKED;
using win::ODS_DISABLED;
using win::ODS_GRAYED;
using win::ODS_SELECTED;
using win::RECT;

MenuItemPaint ChooseMenuItemPaint(const ColorMenuStyle& style, win::UINT id, int kind,
                                  win::UINT state) {
  MenuItemPaint p;
  const bool disabled = (state & (ODS_DISABLED | ODS_GRAYED)) != 0;
  const bool checked = (state & ODS_CHECKED) != 0;
  const bool selected = (state & ODS_SELECTED) != 0;
  if (id == kMenuSeparatorId) {
    p.separator = true;
    p.back = style.crSeparator;
    return p;
  }
  if (kind == kMenuCheckItem) {
    p.check_box = true;
    if (disabled) {
      p.text_step = true;
      p.back = kMenuColumnBackGrayed;
      p.text = style.crTextGrayed;
    } else if (checked || !selected) {
      p.text_step = true;
      p.back = kMenuColumnBack;
      p.text = style.crTextDefault;
    }
    return p;
  }
  p.text_step = true;
  if (disabled) {
    p.back = style.crBackGrayed;
    p.text = style.crTextGrayed;
    return p;
  }
  p.back = style.crBackSelected;
  p.text = style.crTextDefault;
  const bool command = kind == kMenuCommandItem;
  if (!checked && selected) {
    if (command)
      p.back = style.crBackSelectedCommand;
    p.text = style.crTextNormal;
  } else if (!checked) {
    if (command) {
      p.back = style.crBackCommandItem;
    } else if (kind == kMenuSubmenuItem) {
      p.back = style.crBackPopupItem;
      p.text = style.crTextNormal;
    }
  } else if (command) {
    p.back = style.crBackSelectedCommand;
  }
  return p;
}

MenuTextRects LayoutMenuText(const RECT& item, int text_inset, bool has_tab) {
  MenuTextRects r;
  r.left = item;
  // The halving is integer division: the default inset of 3 gives 1, so text starts 23 pixels
  // right and 1 down. With a tab, an item from x = 0 to 170 is split into 23 to 120 and 120 to
  // 170.
  r.left.left += text_inset / 2 + 22;
  r.left.top += text_inset / 2;
  if (has_tab) {
    r.left.right -= kMenuShortcutWidth;
    r.right = RECT{item.right - kMenuShortcutWidth, r.left.top, item.right, item.bottom};
  }
  return r;
}

MenuCheckBox LayoutMenuCheckBox(const RECT& item, int item_height) {
  MenuCheckBox b;
  RECT sq{item.left, item.top, item.left + item_height, item.bottom};
  // For an item at (0, 0) with both heights 25, shrink is 6 and the outer ring runs from 6 to 19
  // both ways, the fill from 8 to 17. The box is square only when item_height equals the
  // rectangle's height.
  const int shrink = sq.Height() * 25 / 100;
  sq = RECT{sq.left + shrink, sq.top + shrink, sq.right - shrink, sq.bottom - shrink};
  b.outer = sq;
  b.inner = RECT{sq.left + 1, sq.top + 1, sq.right - 1, sq.bottom - 1};
  b.fill = RECT{sq.left + 2, sq.top + 2, sq.right - 2, sq.bottom - 2};
  // Taken from the outer ring, not the fill. A 13-pixel ring gives 0 here, and the tick runs
  // through (18, 6), (10, 19) and (6, 14).
  const int more = sq.Height() * 5 / 100;
  const RECT t{sq.left + more, sq.top + more, sq.right - more, sq.bottom - more};
  b.tick[0] = win::POINT{t.right - 1, t.top};
  b.tick[1] = win::POINT{t.left + t.Width() / 3, t.bottom};
  b.tick[2] = win::POINT{t.left, t.top + t.Height() * 2 / 3};
  return b;
}

COLORREF CheckBoxRingColor(bool disabled) {
  return disabled ? palette::kRowEven : palette::kMenuCheckBack;
}
COLORREF CheckBoxFillColor(bool disabled) {
  return disabled ? palette::kMenuBack : palette::kBorder;
}
COLORREF CheckBoxTickColor(bool disabled) {
  return disabled ? palette::kAccentSoftDisabled : palette::kAccentSoft;
}

win::LRESULT MatchMenuMnemonic(const std::vector<std::optional<std::string>>& texts,
                               int highlighted, int ch) {
  // Only the low byte counts, compared without case. The mask here and the cast below keep the
  // argument in the range toupper accepts.
  const int key = std::toupper(ch & 0xFF);
  std::vector<int> matches;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i])
      continue;
    const std::string& t = *texts[i];
    // Only the first ampersand marks a mnemonic, and one at the very end marks none. Skipped
    // entries still count as positions, because the answer must carry the item's place in the
    // menu.
    const std::size_t amp = t.find('&');
    if (amp == std::string::npos || amp + 1 >= t.size())
      continue;
    if (std::toupper(static_cast<unsigned char>(t[amp + 1])) == key)
      matches.push_back(static_cast<int>(i));
  }
  if (matches.empty())
    return 0;
  if (matches.size() == 1)
    return win::MAKELRESULT(matches.front(), win::MNC_EXECUTE);
  // Matches are in ascending order, so the first one above highlighted is the next. With matches
  // 1, 4 and 6, a highlight on 4 moves to 6, and one on 6 wraps to 1.
  int next = matches.front();
  for (int m : matches) {
    if (m > highlighted) {
      next = m;
      break;
    }
  }
  return win::MAKELRESULT(next, win::MNC_SELECT);
}

}  // namespace lorvane::ui
