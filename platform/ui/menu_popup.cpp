// Tracking a popup menu: a "#32768" window shows the items, follows the mouse and keys in a
// nested loop (sent and posted messages keep running) and reports the choice.
#include <QEventLoop>

#include "platform/ui/dc.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/menu_data.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/geometry.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/win_api.h"

namespace win::detail {
namespace {

// Space between the menu window's frame and its items.
constexpr int kMenuPad = 2;

struct Tracking {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  HWND window = nullptr;
  std::vector<int> heights;
  int width = 0;
  UINT flags = 0;
  UINT result = 0;
  bool done = false;
  QEventLoop* loop = nullptr;
};

Tracking*& Current() {
  static Tracking* t = nullptr;
  return t;
}

struct MenuWindowState : NativeState {
  Tracking* tracking = nullptr;
};

Tracking* TrackingOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  auto* s = c != nullptr ? dynamic_cast<MenuWindowState*>(c->native.get()) : nullptr;
  return s != nullptr ? s->tracking : nullptr;
}

bool Selectable(const HMENU__::Item& it) {
  return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

void Finish(Tracking* t, UINT result) {
  t->result = result;
  t->done = true;
  if (t->loop != nullptr)
    t->loop->quit();
}

int ItemAt(Tracking* t, int y) {
  int top = kMenuPad;
  for (std::size_t i = 0; i < t->heights.size(); ++i) {
    if (y >= top && y < top + t->heights[i])
      return static_cast<int>(i);
    top += t->heights[i];
  }
  return -1;
}

RECT ItemRect(Tracking* t, int index, int width) {
  int top = kMenuPad;
  for (int i = 0; i < index; ++i)
    top += t->heights[static_cast<std::size_t>(i)];
  return RECT{kMenuPad, top, kMenuPad + std::min(t->width, width - kMenuPad),
              top + t->heights[static_cast<std::size_t>(index)]};
}

void SetHot(HWND hwnd, Tracking* t, int index) {
  if (t->menu->highlighted == index)
    return;
  t->menu->highlighted = index;
  InvalidateRect(hwnd, nullptr, false);
}

void Choose(Tracking* t, int index) {
  if (index < 0 || index >= static_cast<int>(t->menu->items.size()))
    return;
  const auto& it = t->menu->items[static_cast<std::size_t>(index)];
  if (!Selectable(it) || (it.flags & MF_POPUP))
    return;
  Finish(t, static_cast<UINT>(it.id));
}

void Step(HWND hwnd, Tracking* t, int dir) {
  const int n = static_cast<int>(t->menu->items.size());
  if (n == 0)
    return;
  int i = t->menu->highlighted;
  for (int k = 0; k < n; ++k) {
    i = i < 0 ? (dir > 0 ? 0 : n - 1) : (i + dir + n) % n;
    if (Selectable(t->menu->items[static_cast<std::size_t>(i)])) {
      SetHot(hwnd, t, i);
      return;
    }
  }
}

void PaintItems(HWND hwnd, Tracking* t, HDC dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  FillSolidRect(dc, &client, RGB(43, 43, 43));
  for (std::size_t i = 0; i < t->menu->items.size(); ++i) {
    const auto& it = t->menu->items[i];
    const RECT r = ItemRect(t, static_cast<int>(i), client.right);
    const bool hot = static_cast<int>(i) == t->menu->highlighted;
    if (it.flags & MF_OWNERDRAW) {
      DRAWITEMSTRUCT dis;
      dis.CtlType = ODT_MENU;
      dis.itemID =
          static_cast<UINT>(it.flags & MF_POPUP ? reinterpret_cast<UINT_PTR>(it.sub) : it.id);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (hot ? ODS_SELECTED : 0) | ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                      ((it.flags & (MF_GRAYED | MF_DISABLED)) ? ODS_DISABLED : 0) |
                      ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0);
      dis.hwndItem = reinterpret_cast<HWND>(t->menu);
      dis.hmenuItem = t->menu;
      dis.hDC = dc;
      dis.rcItem = r;
      dis.itemData = it.data;
      const int saved = SaveDC(dc);
      TrackedMenu() = t->menu;
      SendMessage(t->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
      RestoreDC(dc, saved);
      continue;
    }
    if (it.flags & MF_SEPARATOR) {
      RECT line{r.left + 4, r.top + r.Height() / 2, r.right - 4, r.top + r.Height() / 2 + 1};
      FillSolidRect(dc, &line, RGB(22, 22, 22));
      continue;
    }
    if (hot && Selectable(it))
      FillSolidRect(dc, &r, RGB(0, 120, 216));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Selectable(it) ? RGB(236, 236, 236) : RGB(104, 104, 104));
    const std::size_t tab = it.text.find('\t');
    RECT left{r.left + 24, r.top, r.right - 8, r.bottom};
    DrawText(dc, it.text.substr(0, tab), &left, DT_SINGLELINE | DT_VCENTER);
    if (tab != std::string::npos) {
      DrawText(dc, it.text.substr(tab + 1), &left, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    if (it.flags & MF_CHECKED) {
      RECT mark{r.left + 8, r.top + r.Height() / 2 - 3, r.left + 14, r.top + r.Height() / 2 + 3};
      FillSolidRect(dc, &mark, RGB(117, 162, 210));
    }
  }
}

// Default mnemonic: a unique "&x" among plain text items executes it.
LRESULT MatchPlainMnemonic(Tracking* t, int ch) {
  int match = -1;
  int count = 0;
  for (std::size_t i = 0; i < t->menu->items.size(); ++i) {
    const auto& it = t->menu->items[i];
    if (it.flags & MF_OWNERDRAW)
      continue;
    const std::size_t amp = it.text.find('&');
    if (amp == std::string::npos || amp + 1 >= it.text.size())
      continue;
    if (std::toupper(static_cast<unsigned char>(it.text[amp + 1])) == std::toupper(ch)) {
      if (match < 0)
        match = static_cast<int>(i);
      ++count;
    }
  }
  if (match < 0)
    return 0;
  return MAKELRESULT(match, count == 1 ? MNC_EXECUTE : MNC_SELECT);
}

}  // namespace

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  Tracking* t = TrackingOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto state = std::make_unique<MenuWindowState>();
      state->tracking = static_cast<Tracking*>(reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams);
      c->native = std::move(state);
      return DefWindowProc(hwnd, msg, wp, lp);
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc != nullptr && t != nullptr)
        PaintItems(hwnd, t, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (t != nullptr) {
        const int i = ItemAt(t, GET_Y_LPARAM(lp));
        if (i >= 0 && Selectable(t->menu->items[static_cast<std::size_t>(i)]))
          SetHot(hwnd, t, i);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // The right button chooses only when the caller asked for it (TPM_RIGHTBUTTON).
      if (t != nullptr && (msg == WM_LBUTTONUP || (t->flags & TPM_RIGHTBUTTON))) {
        Choose(t, ItemAt(t, GET_Y_LPARAM(lp)));
      }
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      // A press outside the menu closes it without a choice.
      if (t != nullptr && static_cast<int>(wp) == HTNOWHERE)
        Finish(t, 0);
      return 0;
    case WM_KEYDOWN:
      if (t == nullptr)
        return 0;
      if (wp == VK_DOWN)
        Step(hwnd, t, 1);
      if (wp == VK_UP)
        Step(hwnd, t, -1);
      if (wp == VK_ESCAPE)
        Finish(t, 0);
      if (wp == VK_RETURN)
        Choose(t, t->menu->highlighted);
      return 0;
    case WM_CHAR: {
      if (t == nullptr || wp < 0x20)
        return 0;
      LRESULT r = SendMessage(t->owner, WM_MENUCHAR, MAKEWPARAM(static_cast<int>(wp), MF_POPUP),
                              reinterpret_cast<LPARAM>(t->menu));
      if (HIWORD(r) == MNC_IGNORE)
        r = MatchPlainMnemonic(t, static_cast<int>(wp));
      if (HIWORD(r) == MNC_EXECUTE)
        Choose(t, LOWORD(r));
      if (HIWORD(r) == MNC_SELECT)
        SetHot(hwnd, t, LOWORD(r));
      if (HIWORD(r) == MNC_CLOSE)
        Finish(t, 0);
      return 0;
    }
    case WM_CLOSE:
      if (t != nullptr)
        Finish(t, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace win::detail

namespace win {

using namespace detail;

HWND GetTrackedMenuWindow() {
  return Current() != nullptr ? Current()->window : nullptr;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*) {
  if (!MenuValid(menu) || !IsWindow(owner) || Current() != nullptr)
    return FALSE;
  Tracking t;
  t.menu = menu;
  t.owner = owner;
  t.flags = flags;
  menu->highlighted = -1;
  SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
  SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  if (!MenuValid(menu) || !IsWindow(owner))
    return FALSE;

  // Sizes: owner-drawn items are measured by the owner, others by their text.
  HDC probe = GetDC(owner);
  SelectObject(probe, GetStockObject(DEFAULT_GUI_FONT));
  for (const auto& it : menu->items) {
    int w = 0;
    int h = 0;
    if (it.flags & MF_OWNERDRAW) {
      MEASUREITEMSTRUCT mis;
      mis.CtlType = ODT_MENU;
      mis.itemID = static_cast<UINT>(it.id);
      mis.itemData = it.data;
      TrackedMenu() = menu;
      SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      w = static_cast<int>(mis.itemWidth);
      h = static_cast<int>(mis.itemHeight);
    } else if (it.flags & MF_SEPARATOR) {
      h = 7;
    } else {
      SIZE ext{};
      GetTextExtentPoint32(probe, StripPrefix(it.text, nullptr), &ext);
      w = ext.cx + 56;
      h = 22;
    }
    t.width = std::max(t.width, w);
    t.heights.push_back(h);
  }
  ReleaseDC(owner, probe);
  int height = 0;
  for (int h : t.heights)
    height += h;

  const DWORD style = WS_POPUP | WS_BORDER;
  const DWORD ex = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  Current() = &t;
  HWND wnd = CreateWindowImpl(ex, "#32768", "", style, x, y, 0, 0, nullptr, 0, &t, nullptr);
  if (wnd == nullptr) {
    Current() = nullptr;
    return FALSE;
  }
  t.window = wnd;
  // Size from the menu window's standard frame, whatever a hook later makes of the style:
  // a hook that flattens the frame shrinks the window and takes the padding.
  const FrameInsets f = StandardFrameInsets(style, ex);
  const RECT frame{0, 0, t.width + f.left + f.right + 2 * kMenuPad,
                   height + f.top + f.bottom + 2 * kMenuPad};
  int px = x;
  int py = y;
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
  if (px + frame.right > work.right)
    px = std::max<int>(work.left, work.right - frame.right);
  if (py + frame.bottom > work.bottom)
    py = std::max<int>(work.top, py - frame.bottom);
  SetWindowPos(wnd, nullptr, px, py, frame.right, frame.bottom, SWP_NOZORDER | SWP_SHOWWINDOW);

  QEventLoop loop;
  t.loop = &loop;
  if (!t.done && IsWindow(wnd))
    loop.exec();
  t.loop = nullptr;
  Current() = nullptr;
  TrackedMenu() = nullptr;
  DestroyWindow(wnd);
  if (MenuValid(menu))
    menu->highlighted = -1;
  SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
  if (flags & TPM_RETURNCMD)
    return static_cast<BOOL>(t.result);
  if (t.result != 0 && !(flags & TPM_NONOTIFY))
    PostMessage(owner, WM_COMMAND, t.result, 0);
  return t.result != 0 ? TRUE : FALSE;
}

}  // namespace win
