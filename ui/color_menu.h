// Owner-drawn popup menu in the dark skin. A menu loaded from the resources is rebuilt item
// by item (submenus recursively) as owner-drawn items that carry their own records; the menu
// measures and paints them, draws a check box for the column-choice items, shows its first
// submenu at a point and answers WM_MENUCHAR so that "&" mnemonics keep working.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/menu.h"
#include "ui/menu_logic.h"

class CColorMenu : public win::Menu, public lorvane::ui::ColorMenuStyle {
 public:
  // The record of one item; its address is the item's owner-draw data.
  struct ItemRecord {
    // First: readers find the item's text through it (the menu keeps none for owner-drawn
    // items); AppendItem points it at this record's text.
    win::MSAAMENUINFO msaa;
    std::string text;
    int kind = lorvane::ui::kMenuCommandItem;  // 1 command, 2 submenu
    win::UINT_PTR id = 0;                      // the submenu handle for submenu items
    int extra = 0;
  };

  // flags: 0 no menu yet (owners then call LoadMenu), 1 an empty menu, 2 an empty popup.
  explicit CColorMenu(int flags = 0);
  ~CColorMenu() override;

  // True when menu is one of this menu's submenus, at any depth.
  virtual bool ContainsMenu(win::HMENU menu) const;
  // Resource by name: "#<number>" names a numbered menu. Returns whether it loaded.
  virtual bool LoadMenu(const char* name);
  // Destroys the current menu, loads the resource menu and rebuilds it as owner-drawn.
  virtual bool LoadMenu(win::UINT id);
  // Takes over an existing menu and rebuilds it as owner-drawn, as LoadMenu does after
  // loading (a menu put together at run time).
  bool LoadFromHandle(win::HMENU menu);

  // Destroys the menu with its records and submenus (LoadMenu builds it again).
  void DestroyMenu() { Clear(); }

  // Copies record with the given id into the item list and appends an owner-drawn item.
  bool AppendItem(win::UINT_PTR id, win::UINT flags, const ItemRecord& record);
  // Shows the first submenu at (x, y); the choice reaches owner as WM_COMMAND.
  win::BOOL TrackMenu(win::UINT flags, int x, int y, win::HWND owner);
  // The WM_MENUCHAR answer for a typed character in menu (this menu or one of its submenus).
  win::LRESULT MatchMnemonic(win::UINT ch, win::HMENU menu) const;

  void MeasureItem(win::MEASUREITEMSTRUCT* mis) override;
  void DrawItem(win::DRAWITEMSTRUCT* dis) override;

  std::vector<std::unique_ptr<ItemRecord>> items;
  std::vector<std::unique_ptr<CColorMenu>> subMenus;
  win::HFONT font = nullptr;

 private:
  void CopyStyleFrom(const CColorMenu& other);
  // Appends the items of src to this menu as owner-drawn items, submenus rebuilt first.
  void BuildFrom(win::HMENU src);
  void Clear();
  void TextStep(win::HDC dc, const win::RECT& rc, const std::string& text, win::COLORREF back,
                win::COLORREF text_color, bool highlight) const;
  void CheckBoxStep(win::HDC dc, const win::RECT& rc, bool disabled, bool checked) const;
};
