#include "ui/color_menu.h"

#include <cstdlib>

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"
#include "ui/fonts.h"

using namespace win;
namespace ui = lorvane::ui;

namespace {

// The message-filter hook installed while a popup is open; it passes everything on.
HHOOK g_filter_hook = nullptr;

LRESULT PassOnFilter(int code, WPARAM wp, LPARAM lp) {
  return CallNextHookEx(g_filter_hook, code, wp, lp);
}

}  // namespace

CColorMenu::CColorMenu(int flags) {
  font = CreateFontIndirect(&ui::DialogFontDescription());
  if (flags == 1)
    Attach(CreateMenu());
  else if (flags == 2)
    Attach(CreatePopupMenu());
}

CColorMenu::~CColorMenu() {
  Clear();
  DeleteObject(font);
}

void CColorMenu::Clear() {
  // The menu goes before the records, since its items hold their addresses.
  if (m_hMenu != nullptr)
    win::DestroyMenu(Detach());
  items.clear();
  subMenus.clear();
}

void CColorMenu::CopyStyleFrom(const CColorMenu& other) {
  // The cast selects the base class assignment, so only the ColorMenuStyle part is copied; handle,
  // font, records and submenus stay this object's own.
  static_cast<ui::ColorMenuStyle&>(*this) = other;
}

bool CColorMenu::ContainsMenu(HMENU menu) const {
  if (!IsMenu(menu))
    return false;
  for (const auto& sub : subMenus) {
    // Searches depth first through the children. This menu's own handle does not count as
    // contained.
    if (sub->m_hMenu == menu || sub->ContainsMenu(menu))
      return true;
  }
  return false;
}

bool CColorMenu::LoadMenu(const char* name) {
  // Names that do not fit are refused before anything is cleared, so the current menu survives.
  // "#120" loads menu 120, while "#", "#12a", "#0" and "#70000" return false.
  if (name == nullptr || name[0] != '#')
    return false;
  char* end = nullptr;
  const long id = std::strtol(name + 1, &end, 10);
  if (end == name + 1 || *end != '\0' || id <= 0 || id > 0xFFFF)
    return false;
  return LoadMenu(static_cast<UINT>(id));
}

bool CColorMenu::LoadMenu(UINT id) {
  // The old menu is gone even if the load below fails; this object is then left without a menu.
  Clear();
  HMENU loaded = win::LoadMenu(static_cast<int>(id));
  if (loaded == nullptr)
    return false;
  return LoadFromHandle(loaded);
}

bool CColorMenu::LoadFromHandle(HMENU menu) {
  if (!IsMenu(menu))
    return false;
  // When the caller passes this object's own handle, Clear would destroy the source before
  // BuildFrom could read it.
  if (menu != m_hMenu)
    Clear();
  // The new items are built in a temporary menu, which then hands its lists and its handle
  // over to this one.
  CColorMenu temp(1);
  temp.CopyStyleFrom(*this);
  temp.BuildFrom(menu);
  // The swaps move the owning pointers, not the records, so the addresses stored in the new menu
  // stay valid. temp now holds any old records and frees them on return, after the old menu has
  // been destroyed.
  items.swap(temp.items);
  subMenus.swap(temp.subMenus);
  // Still set only when menu is this object's own handle; it is let go here because the next line
  // destroys it.
  if (m_hMenu != nullptr)
    Detach();
  win::DestroyMenu(menu);
  // Detaching from temp keeps its destructor from destroying the menu that now belongs here.
  Attach(temp.Detach());
  return true;
}

void CColorMenu::BuildFrom(HMENU src) {
  // An invalid handle gives a count of -1, and the loop then does not run.
  const int count = GetMenuItemCount(src);
  for (int pos = 0; pos < count; ++pos) {
    const UINT by_pos = static_cast<UINT>(pos);
    ItemRecord record;
    record.text = GetMenuString(src, by_pos, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(src, pos)) {
      auto child = std::make_unique<CColorMenu>(2);
      // The style is copied before the recursion, so deeper submenus inherit it as well.
      child->CopyStyleFrom(*this);
      child->BuildFrom(sub);
      record.kind = ui::kMenuSubmenuItem;
      // Read before the move below, which leaves child empty.
      const auto handle = reinterpret_cast<UINT_PTR>(child->m_hMenu);
      subMenus.push_back(std::move(child));
      AppendItem(handle, MF_POPUP, record);
      continue;
    }
    UINT_PTR id = GetMenuItemID(src, pos);
    UINT flags = 0;
    // GetMenuItemID gives 0 for a separator. Its new id is what MeasureItem recognises it by.
    if (id == 0) {
      id = ui::kMenuSeparatorId;
      flags = MF_SEPARATOR;
    }
    record.kind = ui::kMenuCommandItem;
    AppendItem(id, flags, record);
  }
}

bool CColorMenu::AppendItem(UINT_PTR id, UINT flags, const ItemRecord& record) {
  auto copy = std::make_unique<ItemRecord>(record);
  copy->id = id;
  copy->msaa.dwMSAASignature = MSAA_MENU_SIG;
  copy->msaa.cchWText = static_cast<DWORD>(copy->text.size());
  copy->msaa.pszWText = copy->text.c_str();
  const char* data = reinterpret_cast<const char*>(copy.get());
  items.push_back(std::move(copy));
  return AppendMenu(m_hMenu, flags | MF_OWNERDRAW, id, data);
}

BOOL CColorMenu::TrackMenu(UINT flags, int x, int y, HWND owner) {
  // A key release nobody pressed: whoever waits for the Down key's release gets it now.
  keybd_event(VK_DOWN, 0, KEYEVENTF_KEYUP, 0);
  g_filter_hook = SetWindowsHookEx(WH_MSGFILTER, &PassOnFilter);
  // The popup shown is the submenu at position 0, so the loaded menu needs one there. The call
  // returns only once the popup has closed, and the hook is removed right after it.
  const BOOL result = TrackPopupMenuEx(GetSubMenu(m_hMenu, 0), flags, x, y, owner, nullptr);
  if (g_filter_hook != nullptr) {
    UnhookWindowsHookEx(g_filter_hook);
    g_filter_hook = nullptr;
  }
  return result;
}

LRESULT CColorMenu::MatchMnemonic(UINT ch, HMENU menu) const {
  const int count = GetMenuItemCount(menu);
  if (count <= 0)
    return 0;
  // One entry per position; items without a record stay empty, so that indexes still match menu
  // positions.
  std::vector<std::optional<std::string>> texts(static_cast<std::size_t>(count));
  int highlighted = -1;
  for (int pos = 0; pos < count; ++pos) {
    const UINT by_pos = static_cast<UINT>(pos);
    const UINT state = GetMenuState(menu, by_pos, MF_BYPOSITION);
    const UINT_PTR data = GetMenuItemData(menu, by_pos, MF_BYPOSITION);
    if (state != 0xFFFFFFFF && (state & MF_HILITE))
      highlighted = pos;
    // A submenu item's state word carries its item count, not its type: its data decides.
    const bool owner_drawn = (state & MF_OWNERDRAW) || GetSubMenu(menu, pos) != nullptr;
    // For example, a submenu with two items has 2 in the high byte of its state, 0x0200, where the
    // MF_OWNERDRAW bit 0x0100 is clear.
    if (owner_drawn && data != 0)
      texts[static_cast<std::size_t>(pos)] = reinterpret_cast<const ItemRecord*>(data)->text;
  }
  // Falls back to asking the menu when no state word showed the highlight.
  if (highlighted < 0)
    highlighted = GetMenuHighlighted(menu);
  return ui::MatchMenuMnemonic(texts, highlighted, static_cast<int>(ch & 0xFFFF));
}

void CColorMenu::MeasureItem(MEASUREITEMSTRUCT* mis) {
  // A separator asks for no width, leaving that to the other items, and is one pixel high.
  if (mis->itemID == ui::kMenuSeparatorId) {
    mis->itemWidth = 0;
    mis->itemHeight = 1;
    return;
  }
  mis->itemWidth = ui::kMenuItemWidth;
  mis->itemHeight = static_cast<UINT>(itemHeight);
}

void CColorMenu::DrawItem(DRAWITEMSTRUCT* dis) {
  const auto* record = reinterpret_cast<const ItemRecord*>(dis->itemData);
  if (record == nullptr)
    return;
  HDC dc = dis->hDC;
  const RECT rc = dis->rcItem;
  HGDIOBJ old_font = SelectObject(dc, font);
  const UINT state = dis->itemState;
  // The colours and steps depend on the style, the item's id and kind, and its state; a disabled
  // item gets no highlight even when selected.
  const ui::MenuItemPaint paint = ui::ChooseMenuItemPaint(*this, dis->itemID, record->kind, state);
  const bool disabled = (state & (ODS_DISABLED | ODS_GRAYED)) != 0;
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool checked = (state & ODS_CHECKED) != 0;
  if (paint.separator) {
    FillSolidRect(dc, &rc, paint.back);
  } else {
    if (paint.text_step) {
      TextStep(dc, rc, record->text, paint.back, paint.text, selected && !disabled);
    } else if (dis->itemAction & ODA_DRAWENTIRE) {
      // A hot unchecked column item keeps the look it had; where the whole item is redrawn,
      // that look is drawn again.
      const ui::MenuItemPaint rest =
          ui::ChooseMenuItemPaint(*this, dis->itemID, record->kind, state & ~ODS_SELECTED);
      TextStep(dc, rc, record->text, rest.back, rest.text, false);
    }
    if (paint.check_box)
      CheckBoxStep(dc, rc, disabled, checked);
  }
  SelectObject(dc, old_font);
}

void CColorMenu::TextStep(HDC dc, const RECT& rc, const std::string& text, COLORREF back,
                          COLORREF text_color, bool highlight) const {
  FillSolidRect(dc, &rc, back);
  if (highlight)
    FillSolidRect(dc, &rc, ui::kMenuHighlight);
  const COLORREF old_back = SetBkColor(dc, back);
  const COLORREF old_text = SetTextColor(dc, text_color);
  // In opaque mode the text would paint its background in back, over the highlight just filled in.
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  constexpr UINT kFlags = DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
  // "Open\tCtrl+O" is drawn as "Open" in the left rectangle and "Ctrl+O" in the right one.
  const std::size_t tab = text.find('\t');
  ui::MenuTextRects rects = ui::LayoutMenuText(rc, textInset, tab != std::string::npos);
  if (tab == std::string::npos) {
    DrawText(dc, text, &rects.left, kFlags);
  } else {
    DrawText(dc, std::string_view(text).substr(0, tab), &rects.left, kFlags);
    // The part from the tab on; the tab itself takes no room (expanded to a tab stop, it
    // would push the shortcut out of its 50 pixels).
    DrawText(dc, std::string_view(text).substr(tab + 1), &rects.right, kFlags);
  }
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_text);
  SetBkColor(dc, old_back);
}

void CColorMenu::CheckBoxStep(HDC dc, const RECT& rc, bool disabled, bool checked) const {
  const ui::MenuCheckBox box = ui::LayoutMenuCheckBox(rc, itemHeight);
  HBRUSH ring = CreateSolidBrush(ui::CheckBoxRingColor(disabled));
  FrameRect(dc, &box.outer, ring);
  FrameRect(dc, &box.inner, ring);
  DeleteObject(ring);
  FillSolidRect(dc, &box.fill, ui::CheckBoxFillColor(disabled));
  if (!checked)
    return;
  HPEN pen = CreatePen(PS_SOLID, 2, ui::CheckBoxTickColor(disabled));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  // Three points give the tick its two strokes.
  Polyline(dc, box.tick, 3);
  // The pen has to leave the DC before it is deleted, as GDI does not delete a selected pen.
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}
