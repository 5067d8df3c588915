// Window classes, creation and destruction, and the window's stored properties.
#include <QApplication>
#include <QWindow>
#include <mutex>
#include <unordered_map>

#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/geometry.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"

namespace win::detail {
namespace {

// Keeps the table of window classes and runs a window's life from class lookup to destruction,
// along with access to the properties stored in its Core. Creation finds the class, builds a Core
// and its WindowWidget, then sends the creation messages in a fixed order; destruction sends its
// own messages down the tree and unregisters each handle. A message handler may destroy the window
// it runs for, so creation and destruction look the Core up again with FindLive between messages.
// Text and font go through messages so that a window procedure can answer for itself, while the
// other accessors read the Core directly.
std::unordered_map<std::string, std::unique_ptr<WindowClassInfo>>& Classes() {
  static std::unordered_map<std::string, std::unique_ptr<WindowClassInfo>> c;
  return c;
}

// Builds the key under which classes are stored and searched, so "Edit" and "EDIT" name the same
// class. The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string Upper(std::string s) {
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

// The result can be kept for long, as Core::cls does: the map holds each entry through a
// unique_ptr, so a rehash does not move the info itself.
const WindowClassInfo* FindClass(const std::string& name) {
  RegisterBuiltinClasses();
  auto it = Classes().find(Upper(name));
  return it == Classes().end() ? nullptr : it->second.get();
}

HWND CreateWindowImpl(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x,
                      int y, int w, int h, HWND parent, UINT_PTR id, void* param, Window* attach) {
  const WindowClassInfo* cls = FindClass(class_name != nullptr ? class_name : "LorvaneWindow");
  if (cls == nullptr)
    return nullptr;
  const bool message_only = parent == HWND_MESSAGE;
  if (message_only)
    parent = nullptr;
  Core* parent_core = parent != nullptr ? FindLive(parent) : nullptr;
  if (parent != nullptr && parent_core == nullptr)
    return nullptr;
  const bool child = (style & WS_CHILD) != 0 && parent_core != nullptr;

  auto owned = std::make_unique<Core>();
  Core* c = owned.get();
  c->cls = cls;
  c->proc = cls->proc;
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
  const HWND hwnd = NewHandle(std::move(owned));

  QWidget* qparent = child ? static_cast<QWidget*>(parent_core->widget) : nullptr;
  Qt::WindowFlags wflags = Qt::Widget;
  if (!child) {
    wflags = (cls->name == "#32768" ? Qt::Popup : Qt::Window) | Qt::FramelessWindowHint;
  }
  c->widget = new WindowWidget(hwnd, qparent, wflags);
  c->widget->hide();
  if (cls->name == "STATIC") {
    c->widget->setFocusPolicy(Qt::NoFocus);
  } else if (child && (style & WS_TABSTOP)) {
    // Only a child is a tab stop: on a top-level window the same bit is WS_MAXIMIZEBOX. A
    // header is reached by Tab alone: a click on it sorts or drags and leaves the focus.
    c->widget->setFocusPolicy(cls->name == "SysHeader32" ? Qt::TabFocus : Qt::StrongFocus);
  }
  if (child) {
    // New children go to the bottom of their siblings, so the first control of a template
    // stays on top (a group box that follows its controls does not cover them).
    c->widget->lower();
    parent_core->children.push_back(hwnd);
  }
  if (attach != nullptr)
    AttachCreating(c, attach);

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
  if (SendMessage(hwnd, WM_NCCREATE, 0, lp) == 0) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  c = FindLive(hwnd);
  if (c == nullptr)
    return nullptr;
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
  POINT origin{c->rect.left + c->client.left, c->rect.top + c->client.top};
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if ((style & WS_VISIBLE) && FindLive(hwnd) != nullptr)
    ShowWindow(hwnd, SW_SHOW);
  return FindLive(hwnd) != nullptr ? hwnd : nullptr;
}

namespace {

// Sends WM_DESTROY from the parent down and WM_NCDESTROY from the children up: a parent's
// WM_DESTROY handler can still reach its children, and its WM_NCDESTROY comes after they are gone.
void DestroyRecursive(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  ReleaseCaptureIfOwned(hwnd);
  if (c->widget != nullptr && c->widget->isVisible()) {
    c->widget->hide();
  }
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  c = FindLive(hwnd);
  if (c == nullptr)
    return;
  // A copy is needed because each destroyed child erases itself from its parent's list, which
  // would invalidate the loop's iterators.
  const std::vector<HWND> kids = c->children;
  for (HWND k : kids)
    DestroyRecursive(k);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  c = FindLive(hwnd);
  if (c == nullptr)
    return;
  // Must follow the last message, since a dead window's procedure is no longer called.
  MarkDead(c);
  // The widget outlives this function until its deferred deletion, so its timers are stopped here
  // and cannot fire for a dead window.
  for (auto& [id, t] : c->timers) {
    if (c->widget != nullptr)
      c->widget->killTimer(t.qt_id);
  }
  c->timers.clear();
  if (c->hover_qt_timer != 0 && c->widget != nullptr)
    c->widget->killTimer(c->hover_qt_timer);
  c->queue->DropWindow(hwnd);
  if (Core* p = Find(c->parent)) {
    auto& v = p->children;
    v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
  }
  // Control state and picture are released at once, because the Core itself may wait for
  // CollectGarbage.
  c->native.reset();
  c->surface = QImage();
  OnWindowDestroyed(hwnd);
  Unregister(hwnd);
}

}  // namespace

void PlaceBeforeInTabOrder(HWND first, HWND second) {
  Core* a = FindLive(first);
  Core* b = FindLive(second);
  if (a == nullptr || b == nullptr || a->widget == nullptr || b->widget == nullptr)
    return;
  QWidget::setTabOrder(a->widget, b->widget);
}

}  // namespace win::detail

namespace win {

using namespace detail;

bool RegisterClass(const WNDCLASS& wc) {
  RegisterBuiltinClasses();
  if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr)
    return false;
  const std::string key = Upper(wc.lpszClassName);
  // A name already in use is refused, never replaced, as existing windows point at its info.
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
  c = FindLive(hwnd);
  if (c == nullptr)
    return true;
  // Taken before the destruction, after which the Core must not be read. Deletion is deferred
  // because one of the widget's own events may be on the stack; Qt deletes the child widgets with
  // it.
  QWidget* w = c->widget;
  DestroyRecursive(hwnd);
  if (w != nullptr) {
    w->hide();
    w->deleteLater();
  }
  return true;
}

bool IsWindow(HWND hwnd) {
  return FindLive(hwnd) != nullptr;
}

std::string GetClassName(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? c->cls->name : std::string();
}

LPARAM GetWindowLong(HWND hwnd, int index) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  switch (index) {
    case GWL_STYLE: {
      DWORD s = c->style;
      // Tests isHidden and not isVisible, so a shown child still counts as visible while its
      // parent is hidden.
      if (c->widget != nullptr && !c->widget->isHidden())
        s |= WS_VISIBLE;
      return static_cast<LPARAM>(s);
    }
    case GWL_EXSTYLE:
      return static_cast<LPARAM>(c->ex_style);
    case GWL_ID:
      return c->id;
    case GWL_USERDATA:
      return c->user_data;
    case GWL_WNDPROC:
      return reinterpret_cast<LPARAM>(c->proc);
    default:
      return 0;
  }
}

LPARAM SetWindowLong(HWND hwnd, int index, LPARAM value) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      const LPARAM old = GetWindowLong(hwnd, index);
      // A WM_STYLECHANGING handler may edit new_style in place; the value left there is what gets
      // stored.
      struct {
        DWORD old_style, new_style;
      } ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(&ss));
      c = FindLive(hwnd);
      if (c == nullptr)
        return 0;
      if (index == GWL_STYLE) {
        const bool was_disabled = c->style & WS_DISABLED;
        // Stored before ShowWindow, so that handlers run by showing or hiding already see the new
        // style.
        c->style = ss.new_style & ~WS_VISIBLE;
        if (c->widget != nullptr) {
          if ((ss.new_style & WS_VISIBLE) && c->widget->isHidden())
            ShowWindow(hwnd, SW_SHOWNA);
          if (!(ss.new_style & WS_VISIBLE) && !c->widget->isHidden())
            ShowWindow(hwnd, SW_HIDE);
        }
        c = FindLive(hwnd);
        if (c == nullptr)
          return 0;
        if (was_disabled != static_cast<bool>(c->style & WS_DISABLED)) {
          InvalidateRect(hwnd, nullptr, true);
        }
      } else {
        c->ex_style = ss.new_style;
      }
      SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      return old;
    }
    case GWL_ID: {
      const LPARAM old = c->id;
      c->id = static_cast<int>(value);
      return old;
    }
    case GWL_USERDATA: {
      const LPARAM old = c->user_data;
      c->user_data = value;
      return old;
    }
    case GWL_WNDPROC:
      return reinterpret_cast<LPARAM>(SetWindowProc(hwnd, reinterpret_cast<WNDPROC>(value)));
    default:
      return 0;
  }
}

// Returns the previous procedure so that the new one can pass messages on to it. A null procedure
// is refused and changes nothing.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || proc == nullptr)
    return nullptr;
  WNDPROC old = c->proc;
  c->proc = proc;
  return old;
}

WNDPROC GetWindowProc(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? c->proc : nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? c->id : 0;
}

// Searches direct children only; when ids repeat, the first one created wins.
HWND GetDlgItem(HWND parent, int id) {
  Core* c = FindLive(parent);
  if (c == nullptr)
    return nullptr;
  for (HWND k : c->children) {
    Core* kc = FindLive(k);
    if (kc != nullptr && kc->id == id)
      return k;
  }
  return nullptr;
}

// For a top-level window this yields the owner, so a non-null result does not prove that the
// window is a child.
HWND GetParent(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return nullptr;
  return c->parent != nullptr ? c->parent : c->owner;
}

HWND GetWindowOwner(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? c->owner : nullptr;
}

// Climbs parent links only and does not follow owners. A top-level window is its own result.
HWND GetAncestorTop(HWND hwnd) {
  Core* c = FindLive(hwnd);
  while (c != nullptr && c->parent != nullptr) {
    Core* p = FindLive(c->parent);
    if (p == nullptr)
      break;
    c = p;
  }
  return c != nullptr ? c->hwnd : nullptr;
}

bool IsChild(HWND parent, HWND hwnd) {
  Core* c = FindLive(hwnd);
  while (c != nullptr && c->parent != nullptr) {
    if (c->parent == parent)
      return true;
    c = FindLive(c->parent);
  }
  return false;
}

// A result equal to max may mean that more children exist than were written.
int GetChildren(HWND parent, HWND* out, int max) {
  Core* c = FindLive(parent);
  if (c == nullptr)
    return 0;
  int n = 0;
  for (HWND k : c->children) {
    if (n >= max)
      break;
    out[n++] = k;
  }
  return n;
}

// The pointer is good only during the call, so a handler has to copy the text.
bool SetWindowText(HWND hwnd, const std::string& text) {
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

std::string GetWindowText(HWND hwnd) {
  const int n = static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
  if (n <= 0)
    return {};
  // One extra byte holds the terminator: for "abc" the length is 3, the buffer 4, and the default
  // WM_GETTEXT returns 3, to which the string is cut.
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  const int got =
      static_cast<int>(SendMessage(hwnd, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data())));
  s.resize(static_cast<std::size_t>(std::max(0, got)));
  return s;
}

int GetWindowTextLength(HWND hwnd) {
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

bool SetDlgItemText(HWND parent, int id, const std::string& text) {
  HWND h = GetDlgItem(parent, id);
  return h != nullptr && SetWindowText(h, text);
}

std::string GetDlgItemText(HWND parent, int id) {
  return GetWindowText(GetDlgItem(parent, id));
}

void SetWindowFont(HWND hwnd, HFONT font, bool redraw) {
  SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? 1 : 0);
}

HFONT GetWindowFont(HWND hwnd) {
  return reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
}

}  // namespace win
