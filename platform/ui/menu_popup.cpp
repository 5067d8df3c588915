// Tracking a popup menu: one "#32768" window per open level (the menu and its cascading
// submenus) shows the items, follows the mouse and keys in a nested loop (sent and posted
// messages keep running) and reports the choice. While the menu tracks, the input messages of
// its windows pass the WH_MSGFILTER hooks first (code MSGF_MENU).

#include "platform/ui/dc.h"
#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/menu_data.h"
#include "platform/ui/detail/nested_loop.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_nav_logic.h"
#include "platform/ui/message_map.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window_create.h"
#include "res/skin/palette.h"

namespace palette = lorvane::palette;

namespace win::detail {
namespace {

// Space between the menu window's frame and its items.
constexpr int kMenuPad = 2;

// One open level. heights runs parallel to menu->items as measured when the level opened, and
// width is the widest item without padding or frame. The highlight is kept in menu->highlighted,
// not here.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  std::vector<int> heights;
  int width = 0;
};

// State of one menu run. It lives on the stack of TrackPopupMenuEx, so OpenSubmenu and OnChar
// compare Current() with their pointer after sending to the owner, before they read it again.
struct Tracking {
  std::vector<Level> levels;  // [0] the tracked menu, then each open submenu
  HWND owner = nullptr;
  UINT flags = 0;
  // 0 stands for no choice, so an item whose id is 0 ends the menu like a cancel.
  UINT result = 0;
  bool done = false;
  detail::NestedLoop* loop = nullptr;
};

// The running tracking, null when idle. TrackPopupMenuEx sets and clears it and refuses to start
// while it is set, so a second menu cannot start inside the first.
Tracking*& Current() {
  static Tracking* t = nullptr;
  return t;
}

// The tracking pointer can outlive the run it points to, so it is compared with Current() and used
// only when the two are equal.
struct MenuWindowState : NativeState {
  Tracking* tracking = nullptr;
  HMENU menu = nullptr;
};

struct Creating {
  Tracking* tracking;
  HMENU menu;
};

// Null for a dead window, for one whose native state is of another type, and for a menu window
// that has not yet handled WM_NCCREATE.
MenuWindowState* StateOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<MenuWindowState*>(c->native.get()) : nullptr;
}

bool Selectable(const HMENU__::Item& it) {
  return IsSelectableMenuItem(it.flags);
}

std::vector<MenuNavItem> NavItems(HMENU menu) {
  std::vector<MenuNavItem> items;
  items.reserve(menu->items.size());
  for (const auto& it : menu->items)
    items.push_back(MenuNavItem{it.flags, it.text});
  return items;
}

bool SubmenuOpen(const Tracking* t, int at, HMENU sub) {
  return static_cast<int>(t->levels.size()) > at + 1 && t->levels[at + 1].menu == sub;
}

// Only records the result and stops the loop. TrackPopupMenuEx closes the windows later, so
// callers further up the stack can still use the levels.
void Finish(Tracking* t, UINT result) {
  t->result = result;
  t->done = true;
  if (t->loop != nullptr)
    t->loop->Quit();
}

int LevelOfMenu(Tracking* t, HMENU menu) {
  for (std::size_t i = 0; i < t->levels.size(); ++i) {
    if (t->levels[i].menu == menu)
      return static_cast<int>(i);
  }
  return -1;
}

// Maps a client y to an item; x plays no part. With heights {22, 7, 22} the items cover 2..23,
// 24..30 and 31..52, and y = 1 or 53 gives -1.
int ItemAt(const Level& l, int y) {
  int top = kMenuPad;
  for (std::size_t i = 0; i < l.heights.size(); ++i) {
    if (y >= top && y < top + l.heights[i])
      return static_cast<int>(i);
    top += l.heights[i];
  }
  return -1;
}

// index must lie within heights. For heights {22, 7, 22} index 2 spans y 31 to 53. The right edge
// is held to the client width: l.width 100 in a client 100 wide gives 2 + min(100, 98) = 100.
RECT ItemRect(const Level& l, int index, int width) {
  int top = kMenuPad;
  for (int i = 0; i < index; ++i)
    top += l.heights[static_cast<std::size_t>(i)];
  return RECT{kMenuPad, top, kMenuPad + std::min(l.width, width - kMenuPad),
              top + l.heights[static_cast<std::size_t>(index)]};
}

void SetHot(Level& l, int index) {
  // Mouse moves keep arriving over the same item; stopping here spares a repaint and a repeated
  // accessibility notice.
  if (l.menu->highlighted == index)
    return;
  l.menu->highlighted = index;
  InvalidateRect(l.window, nullptr, false);
  AccessibleMenuHighlight(l.window, index);
}

// Closes the submenus deeper than level keep.
void CloseAfter(Tracking* t, int keep) {
  // Goes from the deepest level up: with three levels and keep 0 it closes level 2, then 1. A keep
  // of 0 or more leaves the tracked menu open.
  while (static_cast<int>(t->levels.size()) > keep + 1) {
    Level l = t->levels.back();
    // The level leaves the list before its window is destroyed, so messages sent during
    // destruction no longer find it.
    t->levels.pop_back();
    if (MenuValid(l.menu))
      l.menu->highlighted = -1;
    DestroyWindow(l.window);
  }
}

// Measures the items (owner-drawn ones by the owner) and creates the level's window at (x, y),
// or to the left of x_alt when it would leave the work area on the right.
bool OpenLevel(Tracking* t, HMENU menu, int x, int y, int x_alt) {
  Level l;
  l.menu = menu;
  menu->highlighted = -1;
  HDC probe = GetDC(t->owner);
  SelectObject(probe, GetStockObject(DEFAULT_GUI_FONT));
  for (const auto& it : menu->items) {
    int w = 0;
    int h = 0;
    if (it.flags & MF_OWNERDRAW) {
      MEASUREITEMSTRUCT mis;
      mis.CtlType = ODT_MENU;
      mis.itemID =
          static_cast<UINT>(it.flags & MF_POPUP ? reinterpret_cast<UINT_PTR>(it.sub) : it.id);
      mis.itemData = it.data;
      // The measure message carries no menu handle, so TrackedMenu() tells which menu the item
      // belongs to.
      TrackedMenu() = menu;
      SendMessage(t->owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      w = static_cast<int>(mis.itemWidth);
      h = static_cast<int>(mis.itemHeight);
    } else if (it.flags & MF_SEPARATOR) {
      h = 7;
    } else {
      SIZE ext{};
      GetTextExtentPoint32(probe, StripPrefix(it.text, nullptr), &ext);
      // 56 covers the 24 and 8 pixels PaintItems keeps free at the two sides of the text, and 24
      // more to part label and shortcut.
      w = ext.cx + 56;
      h = 22;
    }
    l.width = std::max(l.width, w);
    l.heights.push_back(h);
  }
  ReleaseDC(t->owner, probe);
  // Measuring ran owner code, which may have destroyed the menu. No window exists yet, so there is
  // none to close here.
  if (!MenuValid(menu))
    return false;
  int height = 0;
  for (int h : l.heights)
    height += h;

  const DWORD style = WS_POPUP | WS_BORDER;
  const DWORD ex = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  Creating creating{t, menu};
  HWND wnd = CreateWindowImpl(ex, "#32768", "", style, x, y, 0, 0, nullptr, 0, &creating, nullptr);
  if (wnd == nullptr)
    return false;
  l.window = wnd;
  // From here messages to the window find their level, and the size test below can tell the
  // tracked menu (size 1) from a submenu.
  t->levels.push_back(l);
  // The menu window's sizing message, which start-up hooks watch for besides WM_CREATE.
  SendMessage(wnd, MN_SIZEWINDOW, 0, 0);
  // Size from the menu window's standard frame, whatever a hook later makes of the style:
  // a hook that flattens the frame shrinks the window and takes the padding.
  const FrameInsets f = StandardFrameInsets(style, ex);
  const RECT frame{0, 0, l.width + f.left + f.right + 2 * kMenuPad,
                   height + f.top + f.bottom + 2 * kMenuPad};
  int px = x;
  int py = y;
  // The alignment flags apply to the tracked menu only; a submenu is placed beside its parent
  // item. Centred at x = 500, a menu 200 wide starts at 400.
  const UINT flags = t->levels.size() == 1 ? t->flags : 0;
  if (flags & TPM_RIGHTALIGN)
    px -= frame.right;
  if (flags & TPM_CENTERALIGN)
    px -= frame.right / 2;
  if (flags & TPM_BOTTOMALIGN)
    py -= frame.bottom;
  if (flags & TPM_VCENTERALIGN)
    py -= frame.bottom / 2;
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  if (px + frame.right > work.right) {
    // x_alt differs from x for a submenu, which then flips to its parent's left: work.right 1000,
    // parent 850 to 950 and width 120 give 850 - 120 = 730. The tracked menu is pushed against the
    // right edge instead.
    px = x_alt != x ? x_alt - frame.right : work.right - frame.right;
    px = std::max<int>(work.left, px);
  }
  // Moves up just enough to fit: height 100 at y = 650 with work.bottom 700 gives 600. A menu
  // taller than the work area starts at its top, so the first items stay visible.
  if (py + frame.bottom > work.bottom)
    py = std::max<int>(work.top, std::min<int>(py, work.bottom - frame.bottom));
  SetWindowPos(wnd, nullptr, px, py, frame.right, frame.bottom, SWP_NOZORDER | SWP_SHOWWINDOW);
  AccessibleMenuOpened(wnd);
  return true;
}

// Opens the submenu of item index of level at (after WM_INITMENUPOPUP to the owner).
void OpenSubmenu(Tracking* t, int at, int index, bool select_first) {
  // Closing the deeper levels first makes `at` the deepest one, which the size test after the
  // message below depends on.
  CloseAfter(t, at);
  HMENU menu = t->levels[static_cast<std::size_t>(at)].menu;
  const auto& it = menu->items[static_cast<std::size_t>(index)];
  HMENU sub = it.sub;
  if (!(it.flags & MF_POPUP) || !MenuValid(sub))
    return;
  SendMessage(t->owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, 0));
  // The owner may have ended the tracking, destroyed the submenu or changed the open levels while
  // it handled the message. Current() is tested first, since t may be read only while it is still
  // the running one.
  if (Current() != t || !MenuValid(sub) || static_cast<int>(t->levels.size()) != at + 1)
    return;
  const Level& parent = t->levels[static_cast<std::size_t>(at)];
  RECT pw{};
  GetWindowRect(parent.window, &pw);
  RECT client{};
  GetClientRect(parent.window, &client);
  RECT r = ItemRect(parent, index, client.right);
  POINT item_top{0, r.top};
  ClientToScreen(parent.window, &item_top);
  // Opens to the right of the parent, with pw.left as the fallback edge. Going up by the padding
  // and one pixel brings the first item about level with its parent item. The parent reference
  // must not be used afterwards, because OpenLevel grows the vector it points into.
  if (!OpenLevel(t, sub, pw.right, item_top.y - kMenuPad - 1, pw.left))
    return;
  if (select_first) {
    Level& l = t->levels.back();
    for (std::size_t i = 0; i < sub->items.size(); ++i) {
      if (Selectable(sub->items[i])) {
        SetHot(l, static_cast<int>(i));
        break;
      }
    }
  }
}

// The deepest level whose window contains the screen point, -1 for none.
int LevelAt(Tracking* t, POINT screen) {
  // Deepest first, because a submenu may overlap its parent and must win there.
  for (int i = static_cast<int>(t->levels.size()) - 1; i >= 0; --i) {
    RECT r{};
    GetWindowRect(t->levels[static_cast<std::size_t>(i)].window, &r);
    if (PtInRect(&r, screen))
      return i;
  }
  return -1;
}

void Choose(Tracking* t, int at, int index) {
  Level& l = t->levels[static_cast<std::size_t>(at)];
  // The range test has to come before the item is read; an index out of range counts as not open,
  // and MenuChoiceFor then ignores it.
  const bool open = index >= 0 && index < static_cast<int>(l.menu->items.size()) &&
                    SubmenuOpen(t, at, l.menu->items[static_cast<std::size_t>(index)].sub);
  switch (MenuChoiceFor(NavItems(l.menu), index, open)) {
    case MenuChoice::kOpenSubmenu:
      OpenSubmenu(t, at, index, true);
      break;
    case MenuChoice::kFinish:
      Finish(t, static_cast<UINT>(l.menu->items[static_cast<std::size_t>(index)].id));
      break;
    case MenuChoice::kIgnore:
      break;
  }
}

void Step(Level& l, int dir) {
  const int next = NextSelectableMenuItem(NavItems(l.menu), l.menu->highlighted, dir);
  if (next >= 0)
    SetHot(l, next);
}

enum class Mouse { kMove, kPress, kRelease };

void OnMouse(Tracking* t, Mouse kind, POINT screen, bool right_button) {
  const int at = LevelAt(t, screen);
  if (at < 0) {
    // A press outside every level closes the menu without a choice.
    if (kind == Mouse::kPress)
      Finish(t, 0);
    return;
  }
  Level& l = t->levels[static_cast<std::size_t>(at)];
  POINT pt = screen;
  ScreenToClient(l.window, &pt);
  const int index = ItemAt(l, pt.y);
  if (kind == Mouse::kMove) {
    // Over a separator, a dimmed item or the padding nothing changes: the old highlight and an
    // open submenu stay.
    if (index < 0 || !Selectable(l.menu->items[static_cast<std::size_t>(index)]))
      return;
    SetHot(l, index);
    const auto& it = l.menu->items[static_cast<std::size_t>(index)];
    if (it.flags & MF_POPUP) {
      // Without this test each move over the item would close and reopen its submenu.
      if (!SubmenuOpen(t, at, it.sub))
        OpenSubmenu(t, at, index, false);
    } else {
      CloseAfter(t, at);
    }
    return;
  }
  // The right button chooses only when the caller asked for it (TPM_RIGHTBUTTON).
  if (kind == Mouse::kRelease && (!right_button || (t->flags & TPM_RIGHTBUTTON)))
    Choose(t, at, index);
}

// Keys act on the deepest level. kCloseLevel comes only for at > 0, so CloseAfter(t, at - 1) never
// removes the tracked menu.
void OnKey(Tracking* t, WPARAM vk) {
  const int at = static_cast<int>(t->levels.size()) - 1;
  Level& l = t->levels.back();
  const int hot = l.menu->highlighted;
  const bool hot_has_popup =
      hot >= 0 && (l.menu->items[static_cast<std::size_t>(hot)].flags & MF_POPUP);
  switch (MenuKeyDecision(static_cast<int>(vk), at, hot_has_popup)) {
    case MenuKeyAction::kNext:
      Step(l, 1);
      break;
    case MenuKeyAction::kPrevious:
      Step(l, -1);
      break;
    case MenuKeyAction::kOpenSubmenu:
      OpenSubmenu(t, at, hot, true);
      break;
    case MenuKeyAction::kCloseLevel:
      CloseAfter(t, at - 1);
      break;
    case MenuKeyAction::kCloseMenu:
      Finish(t, 0);
      break;
    case MenuKeyAction::kChoose:
      Choose(t, at, hot);
      break;
    case MenuKeyAction::kNone:
      break;
  }
}

// Default mnemonic: a unique "&x" among plain text items executes it, a shared one selects it.
LRESULT MatchPlainMnemonic(HMENU menu, int ch) {
  const MenuMnemonicMatch match = MatchPlainMenuMnemonic(NavItems(menu), ch);
  // A result of 0 has MNC_IGNORE in its high word, so OnChar does nothing for a character that no
  // item names.
  if (match.index < 0)
    return 0;
  return MAKELRESULT(match.index, match.unique ? MNC_EXECUTE : MNC_SELECT);
}

void OnChar(Tracking* t, WPARAM ch) {
  const int at = static_cast<int>(t->levels.size()) - 1;
  HMENU menu = t->levels.back().menu;
  // The owner answers first: an item index in the low word, what to do with it in the high word.
  // Only MNC_IGNORE hands the character to the default match.
  LRESULT r = SendMessage(t->owner, WM_MENUCHAR, MAKEWPARAM(static_cast<int>(ch), MF_POPUP),
                          reinterpret_cast<LPARAM>(menu));
  // The handler may have ended the tracking or changed the number of open levels; `at` would then
  // be stale.
  if (Current() != t || static_cast<int>(t->levels.size()) != at + 1)
    return;
  if (HIWORD(r) == MNC_IGNORE)
    r = MatchPlainMnemonic(menu, static_cast<int>(ch));
  if (HIWORD(r) == MNC_EXECUTE)
    Choose(t, at, LOWORD(r));
  if (HIWORD(r) == MNC_SELECT && LOWORD(r) < menu->items.size())
    SetHot(t->levels.back(), LOWORD(r));
  if (HIWORD(r) == MNC_CLOSE)
    Finish(t, 0);
}

void PaintItems(HWND hwnd, Tracking* t, const Level& l, HDC dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  FillSolidRect(dc, &client, palette::kMenuPopupBack);
  for (std::size_t i = 0; i < l.menu->items.size(); ++i) {
    const auto& it = l.menu->items[i];
    const RECT r = ItemRect(l, static_cast<int>(i), client.right);
    const bool hot = static_cast<int>(i) == l.menu->highlighted;
    if (it.flags & MF_OWNERDRAW) {
      DRAWITEMSTRUCT dis;
      dis.CtlType = ODT_MENU;
      dis.itemID =
          static_cast<UINT>(it.flags & MF_POPUP ? reinterpret_cast<UINT_PTR>(it.sub) : it.id);
      // SetHot invalidates the whole window, so the owner is asked for the entire item each time,
      // with the highlight passed as ODS_SELECTED.
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (hot ? ODS_SELECTED : 0) | ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                      ((it.flags & (MF_GRAYED | MF_DISABLED)) ? ODS_DISABLED : 0) |
                      ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0);
      dis.hwndItem = reinterpret_cast<HWND>(l.menu);
      dis.hmenuItem = l.menu;
      dis.hDC = dc;
      dis.rcItem = r;
      dis.itemData = it.data;
      const int saved = SaveDC(dc);
      TrackedMenu() = l.menu;
      SendMessage(t->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
      RestoreDC(dc, saved);
      continue;
    }
    if (it.flags & MF_SEPARATOR) {
      RECT line{r.left + 4, r.top + r.Height() / 2, r.right - 4, r.top + r.Height() / 2 + 1};
      FillSolidRect(dc, &line, palette::kEdgeDark);
      continue;
    }
    if (hot && Selectable(it))
      FillSolidRect(dc, &r, palette::kAccent);
    SetBkMode(dc, TRANSPARENT);
    const COLORREF text = Selectable(it) ? palette::kText : palette::kTextDisabled;
    SetTextColor(dc, text);
    // A tab parts label and shortcut: "Save\tCtrl+S" draws Save at the left and Ctrl+S at the
    // right. Without a tab, substr(0, npos) is the whole text.
    const std::size_t tab = it.text.find('\t');
    RECT left{r.left + 24, r.top, r.right - 8, r.bottom};
    DrawText(dc, it.text.substr(0, tab), &left, DT_SINGLELINE | DT_VCENTER);
    if (tab != std::string::npos) {
      DrawText(dc, it.text.substr(tab + 1), &left, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    if (it.flags & MF_CHECKED) {
      RECT mark{r.left + 8, r.top + r.Height() / 2 - 3, r.left + 14, r.top + r.Height() / 2 + 3};
      FillSolidRect(dc, &mark, palette::kAccentSoft);
    }
    if (it.flags & MF_POPUP) {
      // The submenu arrow at the right edge.
      const int cx = r.right - 10;
      const int cy = (r.top + r.bottom) / 2;
      for (int k = 0; k < 4; ++k) {
        // Four columns, 7, 5, 3 and 1 pixels high, form a triangle pointing right.
        RECT line{cx + k, cy - 3 + k, cx + k + 1, cy + 4 - k};
        FillSolidRect(dc, &line, text);
      }
    }
  }
}

// Client mouse messages carry client coordinates, non-client ones screen coordinates; both end up
// as screen points. The signed macros keep positions left of or above the primary monitor
// negative.
POINT ScreenOf(HWND hwnd, LPARAM lp, bool client) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (client)
    ClientToScreen(hwnd, &pt);
  return pt;
}

bool IsClientMouse(UINT msg) {
  return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK;
}

// One message to a menu window as its handlers see it: the tracking the window belongs to
// and the level it shows, when the window's menu is the one tracking now.
struct MenuCall {
  HWND hwnd;
  UINT msg;
  Core* c;
  Tracking* t;  // null when no tracking of this window runs
  int at;       // the window's level in t->levels (-1 without one)

  LRESULT Default(WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

  LRESULT OnNcCreate(WPARAM wp, LPARAM lp) {
    auto s = std::make_unique<MenuWindowState>();
    const auto* creating =
        static_cast<const Creating*>(reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams);
    if (creating != nullptr) {
      s->tracking = creating->tracking;
      s->menu = creating->menu;
    }
    c->native = std::move(s);
    return Default(wp, lp);
  }
  LRESULT AnswerErased(WPARAM, LPARAM) {
    return 1;  // the items paint the whole client area
  }
  LRESULT OnPaint(WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when there is no level to draw; otherwise the area would
    // stay invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr && t != nullptr && at >= 0)
      PaintItems(hwnd, t, t->levels[static_cast<std::size_t>(at)], dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  LRESULT OnMouseMove(WPARAM, LPARAM lp) {
    if (t != nullptr)
      OnMouse(t, Mouse::kMove, ScreenOf(hwnd, lp, IsClientMouse(msg)), false);
    return 0;
  }
  LRESULT OnButtonDown(WPARAM, LPARAM lp) {
    if (t != nullptr)
      OnMouse(t, Mouse::kPress, ScreenOf(hwnd, lp, IsClientMouse(msg)), false);
    return 0;
  }
  LRESULT OnButtonUp(WPARAM, LPARAM lp) {
    if (t != nullptr) {
      const bool right = msg == WM_RBUTTONUP || msg == WM_NCRBUTTONUP;
      OnMouse(t, Mouse::kRelease, ScreenOf(hwnd, lp, IsClientMouse(msg)), right);
    }
    return 0;
  }
  LRESULT OnKeyDown(WPARAM wp, LPARAM) {
    if (t != nullptr)
      OnKey(t, wp);
    return 0;
  }
  LRESULT OnCharacter(WPARAM wp, LPARAM) {
    // Control characters are dropped: Enter (0x0D) and Escape (0x1B) already reach OnKey as key
    // presses.
    if (t != nullptr && wp >= 0x20)
      OnChar(t, wp);
    return 0;
  }
  LRESULT OnClose(WPARAM, LPARAM) {
    if (t != nullptr)
      Finish(t, 0);
    return 0;
  }
  LRESULT AnswerNothing(WPARAM, LPARAM) {
    return 0;  // MN_SIZEWINDOW: the window is sized by the tracking, hooks only watch
  }
};

bool IsMenuInput(UINT msg) {
  return (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) ||
         (msg >= WM_NCMOUSEMOVE && msg <= WM_NCRBUTTONDBLCLK) ||
         (msg >= WM_KEYDOWN && msg <= WM_SYSCHAR);
}

// The WH_MSGFILTER hooks see each mouse and key message of a tracking menu's windows first.
bool FilterTakes(const MenuCall& call, WPARAM wp, LPARAM lp) {
  if (call.t == nullptr || call.at < 0 || !IsMenuInput(call.msg))
    return false;
  MSG m{call.hwnd, call.msg, wp, lp, GetTickCount(), {}};
  GetCursorPos(&m.pt);
  return CallMsgFilterHooks(MSGF_MENU, &m);
}

// Built once, on first use. A number not bound here, such as WM_SYSKEYDOWN, ends in
// MenuCall::Default.
const ProcMessageMap<MenuCall>& MenuWindowMap() {
  static const auto map =
      ProcMessageMap<MenuCall>::Builder()
          .On(WM_NCCREATE, &MenuCall::OnNcCreate)
          .On(WM_ERASEBKGND, &MenuCall::AnswerErased)
          .On(WM_PAINT, &MenuCall::OnPaint)
          .On({WM_MOUSEMOVE, WM_NCMOUSEMOVE}, &MenuCall::OnMouseMove)
          .On({WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN},
              &MenuCall::OnButtonDown)
          .On({WM_LBUTTONUP, WM_RBUTTONUP, WM_NCLBUTTONUP, WM_NCRBUTTONUP}, &MenuCall::OnButtonUp)
          .On(WM_KEYDOWN, &MenuCall::OnKeyDown)
          .On(WM_CHAR, &MenuCall::OnCharacter)
          .On(WM_CLOSE, &MenuCall::OnClose)
          .On(MN_SIZEWINDOW, &MenuCall::AnswerNothing)
          .Build();
  return map;
}

}  // namespace

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  MenuWindowState* state = StateOf(hwnd);
  // The window counts as tracking only while its run is the current one; otherwise t is null and
  // the input handlers do nothing.
  Tracking* t = state != nullptr && Current() == state->tracking ? state->tracking : nullptr;
  MenuCall call{hwnd, msg, c, t, t != nullptr ? LevelOfMenu(t, state->menu) : -1};
  if (FilterTakes(call, wp, lp))
    return 0;
  return MenuWindowMap().Dispatch(call, msg, wp, lp);
}

HMENU MenuOfWindow(HWND menu_window) {
  MenuWindowState* state = StateOf(menu_window);
  return state != nullptr && MenuValid(state->menu) ? state->menu : nullptr;
}

bool MenuItemRectOf(HWND menu_window, int index, RECT* rect) {
  MenuWindowState* state = StateOf(menu_window);
  Tracking* t = Current();
  if (state == nullptr || t == nullptr || state->tracking != t)
    return false;
  const int at = LevelOfMenu(t, state->menu);
  if (at < 0)
    return false;
  const Level& l = t->levels[static_cast<std::size_t>(at)];
  if (index < 0 || index >= static_cast<int>(l.heights.size()))
    return false;
  RECT client{};
  GetClientRect(menu_window, &client);
  *rect = ItemRect(l, index, client.right);
  return true;
}

// As a click on the item: highlighted, then chosen (a submenu opens, a command ends the menu).
void ChooseMenuItem(HWND menu_window, int index) {
  MenuWindowState* state = StateOf(menu_window);
  Tracking* t = Current();
  if (state == nullptr || t == nullptr || state->tracking != t)
    return;
  const int at = LevelOfMenu(t, state->menu);
  if (at < 0 || index < 0 ||
      index >= static_cast<int>(t->levels[static_cast<std::size_t>(at)].menu->items.size()))
    return;
  SetHot(t->levels[static_cast<std::size_t>(at)], index);
  Choose(t, at, index);
}

HWND MenuOwnerTop() {
  Tracking* t = Current();
  return t != nullptr && IsWindow(t->owner) ? GetAncestorTop(t->owner) : nullptr;
}

// The deepest open level. The list can be empty while the first level is still being measured,
// since Current() is set before OpenLevel runs.
HWND TrackedMenuWindow() {
  Tracking* t = Current();
  return t != nullptr && !t->levels.empty() ? t->levels.back().window : nullptr;
}

}  // namespace win::detail

namespace win {

using namespace detail;

HWND GetTrackedMenuWindow() {
  return detail::TrackedMenuWindow();
}

// Runs until a choice or a cancel, then returns the item's id with TPM_RETURNCMD, otherwise
// whether something was chosen.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*) {
  if (!MenuValid(menu) || !IsWindow(owner) || Current() != nullptr)
    return FALSE;
  // A menu never keeps the keyboard: it goes back to the window that had it.
  const HWND focus_before = GetFocus();
  Tracking t;
  t.owner = owner;
  t.flags = flags;
  menu->highlighted = -1;
  SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
  SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  // Both messages ran owner code, which may fill the menu but may also destroy it or the owner.
  if (!MenuValid(menu) || !IsWindow(owner))
    return FALSE;
  // Set before OpenLevel so that the new window's messages find their tracking.
  Current() = &t;
  if (!OpenLevel(&t, menu, x, y, x)) {
    Current() = nullptr;
    return FALSE;
  }
  detail::NestedLoop loop;
  t.loop = &loop;
  // A handler may have finished the tracking while the level opened. There was no loop to quit
  // then, and one started now would wait for a finish that has already happened.
  if (!t.done && IsWindow(t.levels.front().window))
    loop.Run();
  t.loop = nullptr;
  CloseAfter(&t, 0);
  const HWND wnd = t.levels.front().window;
  // Cleared before the last window is destroyed, so messages from its destruction no longer reach
  // t.
  Current() = nullptr;
  TrackedMenu() = nullptr;
  DestroyWindow(wnd);
  if (focus_before != nullptr && IsWindow(focus_before) && GetFocus() != focus_before)
    SetFocus(focus_before);
  if (MenuValid(menu))
    menu->highlighted = -1;
  SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
  if (flags & TPM_RETURNCMD)
    return static_cast<BOOL>(t.result);
  // Posted, not sent, so the owner handles the command later, when the menu is already gone.
  if (t.result != 0 && !(flags & TPM_NONOTIFY))
    PostMessage(owner, WM_COMMAND, t.result, 0);
  return t.result != 0 ? TRUE : FALSE;
}

}  // namespace win
