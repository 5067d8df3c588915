// A window's stored properties: styles, id, procedure, relatives, text and font.
#include <algorithm>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/widget_ops.h"
#include "platform/ui/detail/window_facts.h"
#include "platform/ui/win_api.h"

namespace win {

using namespace detail;

LPARAM GetWindowLong(HWND hwnd, int index) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  switch (index) {
    case GWL_STYLE: {
      DWORD s = c->style;
      if (c->widget != nullptr && !WidgetHidden(c))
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
        c->style = ss.new_style & ~WS_VISIBLE;
        if (c->widget != nullptr) {
          if ((ss.new_style & WS_VISIBLE) && WidgetHidden(c))
            ShowWindow(hwnd, SW_SHOWNA);
          if (!(ss.new_style & WS_VISIBLE) && !WidgetHidden(c))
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

HWND GetParent(HWND hwnd) {
  return ParentOrOwner(hwnd);
}

HWND GetWindowOwner(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? c->owner : nullptr;
}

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

bool SetWindowText(HWND hwnd, const std::string& text) {
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

std::string GetWindowText(HWND hwnd) {
  return WindowText(hwnd);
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
