// Skinned header of a report list: paints every item itself from skin bitmaps in a normal,
// hot and pressed look with a sort arrow, offers a right-click menu that switches the optional
// columns on and off through its list, and notices a column dragged below the header so that
// the list can refuse that drop.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "ui/color_menu.h"
#include "ui/header_logic.h"

class CHeaderCtrlEx : public win::Window {
 public:
  CHeaderCtrlEx();
  ~CHeaderCtrlEx() override;

  // Paints one item (item -1: an empty piece in the normal look) in rect.
  virtual void DrawHeaderItem(win::HDC dc, int item, const win::RECT& rect, bool pressed, bool hot);
  virtual void DrawHeaderBackground(win::HDC dc);

  win::HIMAGELIST GetArrowImageList() const { return m_arrows; }
  // The right-click menu (built while it is shown).
  const CColorMenu& GetColumnMenu() const { return m_columnMenu; }

  // The column menu's items, handed over by the owning list from its columns; without
  // items the header shows no menu. A choice flips the item's shown flag and calls the
  // list's SetColumnShown with the item's title.
  void SetColumnMenu(std::vector<lorvane::ui::ColumnMenuItem> items) {
    m_columnItems = std::move(items);
  }
  const std::vector<lorvane::ui::ColumnMenuItem>& GetColumnMenuItems() const {
    return m_columnItems;
  }
  void SetColumnMenuShown(std::size_t item, bool shown);

  int m_nHotItem = -1;           // item under the mouse
  bool m_bButtonDown = false;    // a button went down on the header and is not up yet
  bool m_bDraggedBelow = false;  // a left-button drag was last seen just below the header

 protected:
  const win::MessageMap* GetMessageMap() const override;

  win::LRESULT OnPaint(win::WPARAM, win::LPARAM);
  win::LRESULT OnEraseBkgnd(win::WPARAM, win::LPARAM);
  win::LRESULT OnButtonDown(win::WPARAM, win::LPARAM);
  win::LRESULT OnLButtonUp(win::WPARAM, win::LPARAM);
  win::LRESULT OnMouseMove(win::WPARAM wp, win::LPARAM lp);
  win::LRESULT OnMouseLeave(win::WPARAM, win::LPARAM);
  win::LRESULT OnLayout(win::WPARAM, win::LPARAM lp);
  win::LRESULT OnCreate(win::WPARAM, win::LPARAM);
  win::LRESULT OnRButtonUp(win::WPARAM, win::LPARAM);
  // Shift+F10 or the menu key while the header has the focus: the column menu.
  win::LRESULT OnContextMenu(win::WPARAM, win::LPARAM lp);
  void OnColumnCommand(win::UINT id);

 private:
  struct Segment {
    win::HBITMAP bitmap = nullptr;
    win::SIZE size{};
  };
  // Builds m_columnMenu from the items: one popup of check items.
  void BuildColumnMenu();
  // The column menu with its checks, at a screen point.
  void ShowColumnMenu(win::POINT screen);
  void RedrawNow();
  const Segment& SegmentOf(int bitmap_id) const;
  win::HBITMAP ArrowOf(int bitmap_id) const;

  Segment m_segments[9];                // bitmaps 172 to 180
  win::HBITMAP m_arrowBitmaps[6] = {};  // 164, 165, 166, 167, 169, 170
  win::HIMAGELIST m_arrows = nullptr;
  win::HFONT m_font = nullptr;
  win::HBRUSH m_background = nullptr;
  CColorMenu m_columnMenu;
  std::vector<lorvane::ui::ColumnMenuItem> m_columnItems;
  win::COLORREF m_crText = lorvane::ui::kHeaderText;
};
