// Dialog templates and menus by resource number, as plain data: sizes and positions in dialog
// units, window styles, controls with id, class, text and rectangle.
#pragma once

#include <cstdint>
#include <vector>

namespace lorvane::res {

struct DialogItem {
  int id;
  const char* class_name;  // "BUTTON", "EDIT", "STATIC"
  const char* text;
  std::uint32_t style;  // WS_CHILD is implied
  std::uint32_t ex_style;
  short x, y, cx, cy;
};

struct DialogTemplate {
  int id;
  std::uint32_t style;
  std::uint32_t ex_style;
  short x, y, cx, cy;
  const char* caption;
  const char* font_face;  // empty: the platform's dialog face
  int font_points;
  std::vector<DialogItem> items;
};

struct MenuItem {
  const char* text;  // popup name for popups; null for separators
  int id;            // 0 for popups and separators
  std::uint32_t flags;
  std::vector<MenuItem> children;
};

struct MenuTemplate {
  int id;
  std::vector<MenuItem> items;  // top level: the popups
};

const DialogTemplate* find_dialog(int id);
const MenuTemplate* find_menu(int id);
std::vector<int> dialog_ids();
std::vector<int> menu_ids();

}  // namespace lorvane::res
