// The default procedure: what a window does with messages nobody else handled. Each message
// it answers has its handler, bound by number like a window class's message map; the others
// answer 0.
#include <algorithm>
#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/default_proc_call.h"
#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/top_level.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"

namespace win {

using detail::Core;

namespace {

int CursorForHit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
      return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

LRESULT OnNcCreate(DefaultCall& call, WPARAM, LPARAM lp) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
  if (cs != nullptr && cs->lpszName != nullptr)
    call.c->text = cs->lpszName;
  detail::ShowTitle(call.c);
  return TRUE;
}

LRESULT OnEraseBackground(DefaultCall& call, WPARAM wp, LPARAM) {
  HBRUSH brush = call.c->cls->background;
  if (brush == nullptr)
    return 0;
  RECT r{};
  GetClientRect(call.hwnd, &r);
  FillRect(reinterpret_cast<HDC>(wp), &r, brush);
  return 1;
}

LRESULT OnPaint(DefaultCall& call, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  BeginPaint(call.hwnd, &ps);
  EndPaint(call.hwnd, &ps);
  return 0;
}

LRESULT OnSetText(DefaultCall& call, WPARAM, LPARAM lp) {
  std::string old = std::move(call.c->text);
  call.c->text = lp != 0 ? reinterpret_cast<const char*>(lp) : "";
  // The desktop shows a top-level window's text in its task list.
  detail::ShowTitle(call.c);
  detail::AccessibleTextChanged(call.hwnd, old);
  return TRUE;
}

LRESULT OnGetText(DefaultCall& call, WPARAM wp, LPARAM lp) {
  if (wp == 0 || lp == 0)
    return 0;
  const std::string& text = call.c->text;
  const std::size_t n = std::min<std::size_t>(text.size(), wp - 1);
  std::memcpy(reinterpret_cast<char*>(lp), text.data(), n);
  reinterpret_cast<char*>(lp)[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT OnGetTextLength(DefaultCall& call, WPARAM, LPARAM) {
  return static_cast<LRESULT>(call.c->text.size());
}

LRESULT OnSetFont(DefaultCall& call, WPARAM wp, LPARAM lp) {
  call.c->font = reinterpret_cast<HFONT>(wp);
  if (lp != 0)
    InvalidateRect(call.hwnd, nullptr, true);
  return 0;
}

LRESULT OnGetFont(DefaultCall& call, WPARAM, LPARAM) {
  return reinterpret_cast<LRESULT>(call.c->font);
}

LRESULT OnSetRedraw(DefaultCall& call, WPARAM wp, LPARAM) {
  call.c->redraw_off = wp != 0 ? 0 : 1;
  return 0;
}

LRESULT OnClose(DefaultCall& call, WPARAM, LPARAM) {
  DestroyWindow(call.hwnd);
  return 0;
}

LRESULT OnSetCursor(DefaultCall& call, WPARAM wp, LPARAM lp) {
  if (call.c->parent != nullptr && SendMessage(call.c->parent, WM_SETCURSOR, wp, lp) != 0)
    return TRUE;
  const int hit = static_cast<short>(LOWORD(lp));
  SetCursor(hit == HTCLIENT ? detail::FindLive(call.hwnd)->cls->cursor
                            : LoadCursor(CursorForHit(hit)));
  return TRUE;
}

// Unhandled wheel turns go to the parent, so a scrollable container behind a control scrolls;
// a child that shows no menu of its own lets its parent show one.
LRESULT PassToParent(DefaultCall& call, WPARAM wp, LPARAM lp) {
  return call.c->parent != nullptr ? SendMessage(call.c->parent, call.msg, wp, lp) : 0;
}

LRESULT AskContextMenu(HWND hwnd) {
  // At the keyboard's place (-1, -1).
  SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
  return 0;
}

// Shift+F10 asks the focused window for its menu.
LRESULT OnKeyDown(DefaultCall& call, WPARAM wp, LPARAM) {
  if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0)
    return AskContextMenu(call.hwnd);
  return 0;
}

// The menu key asks when it comes up, so its release does not reach the open menu.
LRESULT OnKeyUp(DefaultCall& call, WPARAM wp, LPARAM) {
  if (wp == VK_APPS)
    return AskContextMenu(call.hwnd);
  return 0;
}

LRESULT OnCtlColor(DefaultCall& call, WPARAM wp, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wp);
  const bool edit = call.msg == WM_CTLCOLOREDIT || call.msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(edit ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE));
}

LRESULT AnswerOne(DefaultCall&, WPARAM, LPARAM) {
  return 1;  // WM_MOUSEACTIVATE: MA_ACTIVATE; WM_NCACTIVATE: TRUE
}

LRESULT OnGetIcon(DefaultCall& call, WPARAM wp, LPARAM) {
  return reinterpret_cast<LRESULT>(wp == 0 ? call.c->icon_small : call.c->icon_big);
}

LRESULT OnSetIcon(DefaultCall& call, WPARAM wp, LPARAM lp) {
  HICON& slot = wp == 0 ? call.c->icon_small : call.c->icon_big;
  HICON old = slot;
  slot = reinterpret_cast<HICON>(lp);
  detail::ShowIcon(call.c, slot);
  return reinterpret_cast<LRESULT>(old);
}

const MessageMap& DefaultMessageMap() {
  static const MessageMap map = [] {
    ProcedureMap<DefaultCall> m;
    BindFrameMessages(m);
    m.On(WM_NCCREATE, &OnNcCreate)
        .On(WM_ERASEBKGND, &OnEraseBackground)
        .On(WM_PAINT, &OnPaint)
        .On(WM_SETTEXT, &OnSetText)
        .On(WM_GETTEXT, &OnGetText)
        .On(WM_GETTEXTLENGTH, &OnGetTextLength)
        .On(WM_SETFONT, &OnSetFont)
        .On(WM_GETFONT, &OnGetFont)
        .On(WM_SETREDRAW, &OnSetRedraw)
        .On(WM_CLOSE, &OnClose)
        .On(WM_SETCURSOR, &OnSetCursor)
        .On({WM_MOUSEWHEEL, WM_CONTEXTMENU}, &PassToParent)
        .On({WM_KEYDOWN, WM_SYSKEYDOWN}, &OnKeyDown)
        .On({WM_KEYUP, WM_SYSKEYUP}, &OnKeyUp)
        .On({WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG,
             WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC},
            &OnCtlColor)
        .On({WM_MOUSEACTIVATE, WM_NCACTIVATE}, &AnswerOne)
        .On(WM_GETICON, &OnGetIcon)
        .On(WM_SETICON, &OnSetIcon);
    return m.Build();
  }();
  return map;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = detail::FindLive(hwnd);
  if (c == nullptr)
    return 0;
  DefaultCall call{hwnd, msg, c};
  LRESULT result = 0;
  return DispatchCall(DefaultMessageMap(), call, msg, wp, lp, &result) ? result : 0;
}

}  // namespace win
