#include "platform/ui/menu.h"

#include <set>

#include "platform/ui/detail/menu_data.h"
#include "win/constants.h"
#include "res/dialogs/dialog_templates.h"

namespace win::detail {

namespace {
std::set<HMENU>& Menus() {
  // A function-local static is built on first use, so menus can be created even while other
  // statics are being initialised.
  static std::set<HMENU> m;
  return m;
}
}  // namespace

bool MenuValid(HMENU menu) {
  // Looks the pointer up without dereferencing it, so a destroyed handle can be tested. It reads
  // as invalid until a new menu happens to get the same address.
  return menu != nullptr && Menus().count(menu) != 0;
}

HMENU& TrackedMenu() {
  static HMENU m = nullptr;
  return m;
}

// By position only the given menu is examined; by command the search goes depth first, and a popup
// entry itself never matches. The outputs are written only on success. The returned pointer leads
// into the items vector, so appending or removing items can invalidate it.
HMENU__::Item* FindMenuItem(HMENU menu, UINT item, UINT flags, HMENU* owner_menu, int* pos) {
  if (!MenuValid(menu))
    return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size())
      return nullptr;
    if (owner_menu != nullptr)
      *owner_menu = menu;
    if (pos != nullptr)
      *pos = static_cast<int>(item);
    return &menu->items[item];
  }
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    auto& it = menu->items[i];
    if (!(it.flags & MF_POPUP) && it.id == item) {
      if (owner_menu != nullptr)
        *owner_menu = menu;
      if (pos != nullptr)
        *pos = static_cast<int>(i);
      return &it;
    }
    if (it.flags & MF_POPUP) {
      if (auto* found = FindMenuItem(it.sub, item, flags, owner_menu, pos))
        return found;
    }
  }
  return nullptr;
}

HMENU NewMenu(bool popup) {
  auto* m = new HMENU__;
  m->popup = popup;
  Menus().insert(m);
  return m;
}

// Frees just this one menu. DestroyMenu takes care of submenus and the attached object first.
void FreeMenu(HMENU m) {
  Menus().erase(m);
  delete m;
}

}  // namespace win::detail

namespace win {

using namespace detail;

HMENU CreateMenu() {
  return NewMenu(false);
}
HMENU CreatePopupMenu() {
  return NewMenu(true);
}

bool DestroyMenu(HMENU menu) {
  if (!MenuValid(menu))
    return false;
  for (auto& it : menu->items) {
    // A submenu that was already destroyed fails the validity check in the nested call and is
    // passed over.
    if (it.flags & MF_POPUP)
      DestroyMenu(it.sub);
  }
  // Clearing the object's handle keeps its destructor from destroying this menu a second time.
  if (menu->object != nullptr)
    menu->object->m_hMenu = nullptr;
  FreeMenu(menu);
  return true;
}

bool IsMenu(HMENU menu) {
  return MenuValid(menu);
}

namespace {
void Fill(HMENU menu, const std::vector<lorvane::res::MenuItem>& items) {
  for (const auto& item : items) {
    if (item.flags & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      Fill(sub, item.children);
      AppendMenu(menu, MF_POPUP | (item.flags & ~MF_POPUP), reinterpret_cast<UINT_PTR>(sub),
                 item.text);
    } else if (item.text == nullptr || (item.flags & MF_SEPARATOR)) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(menu, item.flags, static_cast<UINT_PTR>(item.id), item.text);
    }
  }
}
}  // namespace

HMENU LoadMenu(int id) {
  const lorvane::res::MenuTemplate* t = lorvane::res::find_menu(id);
  if (t == nullptr)
    return nullptr;
  HMENU menu = CreateMenu();
  Fill(menu, t->items);
  return menu;
}

bool AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  if (!MenuValid(menu))
    return false;
  HMENU__::Item item;
  item.flags = flags;
  if (flags & MF_POPUP) {
    // For a popup, the id argument carries the submenu's handle. It is checked before anything is
    // added, so a failed call leaves the menu unchanged.
    item.sub = reinterpret_cast<HMENU>(id);
    if (!MenuValid(item.sub))
      return false;
  } else {
    item.id = id;
  }
  if (flags & MF_OWNERDRAW) {
    // Owner-drawn items keep the pointer value itself rather than text, and GetMenuItemData hands
    // it back. Whatever it points to must outlive its use by the drawing code.
    item.data = reinterpret_cast<UINT_PTR>(text);
  } else if (text != nullptr && !(flags & MF_SEPARATOR)) {
    item.text = text;
  }
  menu->items.push_back(std::move(item));
  return true;
}

bool RemoveMenu(HMENU menu, UINT item, UINT flags) {
  HMENU holder = nullptr;
  int pos = -1;
  if (FindMenuItem(menu, item, flags, &holder, &pos) == nullptr)
    return false;
  // The item may sit in a submenu, so it is erased from the holder found by the search. A removed
  // popup's submenu is not destroyed and stays a valid handle.
  holder->items.erase(holder->items.begin() + pos);
  return true;
}

int GetMenuItemCount(HMENU menu) {
  return MenuValid(menu) ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  if (!MenuValid(menu) || pos < 0 || pos >= static_cast<int>(menu->items.size())) {
    return static_cast<UINT>(-1);
  }
  const auto& it = menu->items[static_cast<std::size_t>(pos)];
  // Popups have no command id, so they give the same -1 as a bad position.
  return (it.flags & MF_POPUP) ? static_cast<UINT>(-1) : static_cast<UINT>(it.id);
}

HMENU GetSubMenu(HMENU menu, int pos) {
  if (!MenuValid(menu) || pos < 0 || pos >= static_cast<int>(menu->items.size()))
    return nullptr;
  const auto& it = menu->items[static_cast<std::size_t>(pos)];
  return (it.flags & MF_POPUP) ? it.sub : nullptr;
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
  auto* it = FindMenuItem(menu, item, flags);
  return it != nullptr ? it->text : std::string();
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  HMENU holder = nullptr;
  int pos = -1;
  auto* it = FindMenuItem(menu, item, flags, &holder, &pos);
  if (it == nullptr)
    return 0xFFFFFFFF;
  // The highlight is stored per menu as a position, which is why the search must report the holder
  // and index.
  const UINT hilite = holder->highlighted == pos ? MF_HILITE : 0;
  if (it->flags & MF_POPUP) {
    // A popup packs its item count above the low byte of flags: MF_POPUP (0x10) with 3 items gives
    // 0x310.
    return ((it->flags | hilite) & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->sub)) << 8);
  }
  return it->flags | hilite;
}

UINT_PTR GetMenuItemData(HMENU menu, UINT item, UINT flags) {
  auto* it = FindMenuItem(menu, item, flags);
  return it != nullptr ? it->data : 0;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  auto* it = FindMenuItem(menu, item, flags);
  if (it == nullptr)
    return 0xFFFFFFFF;
  const UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so flags containing neither one enable the item.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  auto* it = FindMenuItem(menu, item, flags);
  if (it == nullptr)
    return 0xFFFFFFFF;
  const UINT old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

int GetMenuHighlighted(HMENU menu) {
  return MenuValid(menu) ? menu->highlighted : -1;
}

Menu::~Menu() {
  if (m_hMenu != nullptr) {
    // Detach unlinks both sides and returns the handle, which has to be kept because m_hMenu is
    // null afterwards.
    HMENU m = Detach();
    DestroyMenu(m);
  }
}

bool Menu::Attach(HMENU menu) {
  // A menu accepts one object at a time; a second Attach fails until the first is detached.
  if (!MenuValid(menu) || menu->object != nullptr)
    return false;
  menu->object = this;
  m_hMenu = menu;
  return true;
}

HMENU Menu::Detach() {
  HMENU m = m_hMenu;
  if (MenuValid(m))
    m->object = nullptr;
  m_hMenu = nullptr;
  return m;
}

Menu* Menu::FromHandle(HMENU menu) {
  return MenuValid(menu) ? menu->object : nullptr;
}

bool Menu::DispatchOwnerDraw(UINT msg, LPARAM lp) {
  if (msg == WM_DRAWITEM) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    if (dis->CtlType != ODT_MENU)
      return false;
    Menu* m = FromHandle(dis->hmenuItem);
    if (m == nullptr)
      return false;
    m->DrawItem(dis);
    return true;
  }
  if (msg == WM_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    if (mis->CtlType != ODT_MENU)
      return false;
    // MEASUREITEMSTRUCT carries no menu handle, unlike the draw message, so the object is found
    // through the tracked menu.
    Menu* m = FromHandle(TrackedMenu());
    if (m == nullptr)
      return false;
    m->MeasureItem(mis);
    return true;
  }
  return false;
}

}  // namespace win
