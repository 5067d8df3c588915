// Window classes, creation and destruction.
#include "platform/ui/window_create.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/widget_life.h"
#include "platform/ui/detail/widget_ops.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/win_api.h"

namespace win::detail {
namespace {

// Entries are never erased or replaced, so the class pointer each Core keeps stays valid.
std::unordered_map<std::string, std::unique_ptr<WindowClassInfo>>& Classes() {
  static std::unordered_map<std::string, std::unique_ptr<WindowClassInfo>> c;
  return c;
}

std::string Upper(std::string s) {
  // The cast is needed because toupper is undefined for negative char values, which UTF-8 bytes
  // above 0x7F can be. Keys in upper case make "Button" and "BUTTON" the same class.
  for (char& ch : s)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

void DestroyRecursive(HWND hwnd);

}  // namespace

// Procedures of the built-in classes (controls.cpp, dialog.cpp, menu_popup.cpp).
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MenuWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT HeaderProc(HWND, UINT, WPARAM, LPARAM);

void RegisterBuiltinClasses() {
  static std::once_flag once;
  // FindClass and RegisterClass both come through here first, so the built-in names are taken
  // before a program can register its own. The lambda writes to Classes() directly: calling either
  // of those from inside it would enter the same once_flag again and deadlock.
  std::call_once(once, [] {
    auto add = [](const char* name, WNDPROC proc, UINT style) {
      auto info = std::make_unique<WindowClassInfo>();
      info->name = name;
      info->proc = proc;
      info->style = style;
      info->cursor = LoadCursor(IDC_ARROW);
      Classes()[Upper(name)] = std::move(info);
    };
    add("LorvaneWindow", &win::DefWindowProc, CS_DBLCLKS);
    add("BUTTON", &ButtonProc, CS_DBLCLKS);
    add("EDIT", &EditProc, CS_DBLCLKS);
    add("STATIC", &StaticProc, 0);
    add("#32770", &DialogProc, CS_DBLCLKS);
    add("#32768", &MenuWindowProc, CS_DBLCLKS);
    add("SysListView32", &ListViewProc, CS_DBLCLKS);
    add("SysHeader32", &HeaderProc, CS_DBLCLKS);
    // The status bar is drawn by its class's owner; the class name says what it is.
    add("msctls_statusbar32", &win::DefWindowProc, CS_DBLCLKS);
    InstallAccessibility();
  });
}

const WindowClassInfo* FindClass(const std::string& name) {
  RegisterBuiltinClasses();
  auto it = Classes().find(Upper(name));
  return it == Classes().end() ? nullptr : it->second.get();
}

// Sends WM_GETMINMAXINFO (not to child or message-only windows), WM_NCCREATE, WM_CREATE, WM_SIZE
// and WM_MOVE, then shows the window. A handler may destroy the window at any of these steps, so
// the core is looked up again before it is used after a message.
HWND CreateWindowImpl(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                      int y, int w, int h, HWND parent, UINT_PTR id, void* param, Window* attach) {
  const WindowClassInfo* cls = FindClass(class_name != nullptr ? class_name : "LorvaneWindow");
  if (cls == nullptr)
    return nullptr;
  const bool message_only = parent == HWND_MESSAGE;
  // HWND_MESSAGE is a marker and not a window, so it must be cleared before the parent lookup,
  // which fails the creation for a parent that is not live.
  if (message_only)
    parent = nullptr;
  Core* parent_core = parent != nullptr ? FindLive(parent) : nullptr;
  if (parent != nullptr && parent_core == nullptr)
    return nullptr;
  // WS_CHILD without a parent gives a top-level window.
  const bool child = (style & WS_CHILD) != 0 && parent_core != nullptr;

  auto owned = std::make_unique<Core>();
  Core* c = owned.get();
  c->cls = cls;
  c->proc = cls->proc;
  // The window counts as hidden until ShowWindow at the end; create_style keeps the style as
  // requested.
  c->style = style & ~WS_VISIBLE;
  c->create_style = style;
  c->ex_style = ex_style;
  c->text = text != nullptr ? text : "";
  c->queue = &CurrentQueue();
  c->thread = std::this_thread::get_id();
  c->message_only = message_only;
  if (child) {
    c->parent = parent;
    c->id = static_cast<int>(id);
  } else if (parent_core != nullptr) {
    // A top-level window's owner is the top-level window that contains the given parent.
    c->owner = GetAncestorTop(parent);
  }
  c->rect = RECT{x, y, x + w, y + h};
  c->client = RECT{0, 0, w, h};
  // Ownership of the core passes to the handle table; c is from here on a borrowed pointer.
  const HWND hwnd = NewHandle(std::move(owned));

  CreateWidget(c, child ? parent_core : nullptr);
  if (child)
    parent_core->children.push_back(hwnd);
  // Attached before the first message, so the object already receives WM_GETMINMAXINFO and
  // WM_NCCREATE.
  if (attach != nullptr)
    AttachCreating(c, attach);

  // Lives on this stack frame: handlers may read it during WM_NCCREATE and WM_CREATE but must not
  // keep the pointer. hMenu carries the id.
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hMenu = reinterpret_cast<HMENU>(id);
  cs.hwndParent = parent;
  cs.cx = w;
  cs.cy = h;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = text;
  cs.lpszClass = class_name;
  cs.dwExStyle = ex_style;
  const LPARAM lp = reinterpret_cast<LPARAM>(&cs);

  if (!child && !message_only) {
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = POINT{StandardMetric(SM_CXMINTRACK), StandardMetric(SM_CYMINTRACK)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  // Refusal is 0 here but -1 for WM_CREATE, where 0 means success.
  if (SendMessage(hwnd, WM_NCCREATE, 0, lp) == 0) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  c = FindLive(hwnd);
  if (c == nullptr)
    return nullptr;
  // Until now the client rectangle covered the whole window; it is settled here so that WM_CREATE
  // handlers can lay out children in it.
  RecalcNonClient(c, false);
  ApplyGeometry(c);
  if (SendMessage(hwnd, WM_CREATE, 0, lp) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  c = FindLive(hwnd);
  if (c == nullptr)
    return nullptr;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(c->client.right - c->client.left, c->client.bottom - c->client.top));
  c = FindLive(hwnd);
  if (c == nullptr)
    return nullptr;
  // The client rectangle is relative to the window: a window at (100, 50) with its client area at
  // (4, 30) reports (104, 80).
  POINT origin{c->rect.left + c->client.left, c->rect.top + c->client.top};
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  // Tests the style argument because WS_VISIBLE was masked out of c->style.
  if ((style & WS_VISIBLE) && FindLive(hwnd) != nullptr)
    ShowWindow(hwnd, SW_SHOW);
  return FindLive(hwnd) != nullptr ? hwnd : nullptr;
}

namespace {

// A parent gets WM_DESTROY while its children still exist and WM_NCDESTROY once they are gone. For
// P with child A the order is P WM_DESTROY, A WM_DESTROY, A WM_NCDESTROY, P WM_NCDESTROY.
void DestroyRecursive(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  ReleaseCaptureIfOwned(hwnd);
  if (WidgetShown(c))
    HideWidget(c);
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // The handler may itself have destroyed this window; that inner call did all the work, so this
  // one stops.
  c = FindLive(hwnd);
  if (c == nullptr)
    return;
  // A copy, because each destroyed child erases itself from the parent's list.
  const std::vector<HWND> kids = c->children;
  for (HWND k : kids)
    DestroyRecursive(k);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  c = FindLive(hwnd);
  if (c == nullptr)
    return;
  // No message is sent to the window after this point. Unregister comes last because c is used up
  // to the call before it.
  MarkDead(c);
  StopWidgetTimers(c);
  c->queue->DropWindow(hwnd);
  if (Core* p = Find(c->parent)) {
    auto& v = p->children;
    v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
  }
  c->native.reset();
  DropSurface(c);
  OnWindowDestroyed(hwnd);
  Unregister(hwnd);
}

}  // namespace

}  // namespace win::detail

namespace win {

using namespace detail;

bool RegisterClass(const WNDCLASS& wc) {
  RegisterBuiltinClasses();
  if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr)
    return false;
  const std::string key = Upper(wc.lpszClassName);
  // A name already taken is refused whatever its case, so "edit" cannot replace the built-in
  // class.
  if (Classes().count(key) != 0)
    return false;
  auto info = std::make_unique<WindowClassInfo>();
  info->name = wc.lpszClassName;
  info->proc = wc.lpfnWndProc;
  info->style = wc.style;
  info->cursor = wc.hCursor != nullptr ? wc.hCursor : LoadCursor(IDC_ARROW);
  info->background = wc.hbrBackground;
  Classes()[key] = std::move(info);
  return true;
}

HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                    int y, int w, int h, HWND parent, UINT_PTR id, void* param) {
  return CreateWindowImpl(ex_style, class_name, text, style, x, y, w, h, parent, id, param,
                          nullptr);
}

bool DestroyWindow(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  // Owned top-level windows go first, as with the desktop's own windows.
  for (HWND o : OwnedWindows(hwnd))
    DestroyWindow(o);
  // Destroying an owned window runs handlers that may destroy this one too; that still counts as
  // success.
  c = FindLive(hwnd);
  if (c == nullptr)
    return true;
  // The widget pointer is read now because the core may no longer exist after DestroyRecursive.
  WindowWidget* w = c->widget;
  DestroyRecursive(hwnd);
  if (w != nullptr)
    DisposeWidget(w);
  return true;
}

bool IsWindow(HWND hwnd) {
  return FindLive(hwnd) != nullptr;
}

std::string GetClassName(HWND hwnd) {
  Core* c = FindLive(hwnd);
  // Gives the spelling used at registration, not the upper-case key.
  return c != nullptr ? c->cls->name : std::string();
}

}  // namespace win
