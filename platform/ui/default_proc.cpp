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

// Opposite edges share one cursor, since they size along the same line: HTTOPLEFT and
// HTBOTTOMRIGHT both give IDC_SIZENWSE. The caption and other non-sizing spots fall to the arrow.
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

// The message goes to the window itself first, so its own handler may answer. If it comes back to
// the default procedure, PassToParent hands it up with wp unchanged, so a parent still sees which
// window asked.
LRESULT AskContextMenu(HWND hwnd) {
  // At the keyboard's place (-1, -1).
  SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
  return 0;
}

}  // namespace

// A missing create structure or name leaves the text as it is; the title is shown either way.
LRESULT DefaultCall::OnNcCreate(WPARAM, LPARAM lp) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
  if (cs != nullptr && cs->lpszName != nullptr)
    c->text = cs->lpszName;
  detail::ShowTitle(c);
  return TRUE;
}

LRESULT DefaultCall::OnEraseBackground(WPARAM wp, LPARAM) {
  HBRUSH brush = c->cls->background;
  // Without a class brush nothing is drawn, and the 0 tells the sender that the background is
  // still unerased.
  if (brush == nullptr)
    return 0;
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(reinterpret_cast<HDC>(wp), &r, brush);
  return 1;
}

LRESULT DefaultCall::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  // The empty pair marks the update region as painted. Without it the region would stay invalid
  // and WM_PAINT would keep coming.
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT DefaultCall::OnSetText(WPARAM, LPARAM lp) {
  // The old text is kept aside because AccessibleTextChanged reads the new one from the window and
  // compares the two; c->text must therefore be set before that call.
  std::string old = std::move(c->text);
  c->text = lp != 0 ? reinterpret_cast<const char*>(lp) : "";
  // The desktop shows a top-level window's text in its task list.
  detail::ShowTitle(c);
  detail::AccessibleTextChanged(hwnd, old);
  return TRUE;
}

// wp is the buffer size with the terminator counted. With text "hello" and wp 4, three bytes and
// the terminator are written and 3 is returned. The zero check must come first, because wp - 1
// would wrap round to a huge size.
LRESULT DefaultCall::OnGetText(WPARAM wp, LPARAM lp) {
  if (wp == 0 || lp == 0)
    return 0;
  const std::string& text = c->text;
  const std::size_t n = std::min<std::size_t>(text.size(), wp - 1);
  std::memcpy(reinterpret_cast<char*>(lp), text.data(), n);
  reinterpret_cast<char*>(lp)[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT DefaultCall::OnGetTextLength(WPARAM, LPARAM) {
  return static_cast<LRESULT>(c->text.size());
}

LRESULT DefaultCall::OnSetFont(WPARAM wp, LPARAM lp) {
  // Just the handle is stored, and the one it replaces is not deleted here, so fonts stay with
  // whoever made them.
  c->font = reinterpret_cast<HFONT>(wp);
  if (lp != 0)
    InvalidateRect(hwnd, nullptr, true);
  return 0;
}

LRESULT DefaultCall::OnGetFont(WPARAM, LPARAM) {
  return reinterpret_cast<LRESULT>(c->font);
}

LRESULT DefaultCall::OnSetRedraw(WPARAM wp, LPARAM) {
  // The flag is the inverse of the message's argument. Turning drawing back on repaints nothing
  // here; the sender has to invalidate.
  c->redraw_off = wp != 0 ? 0 : 1;
  return 0;
}

// SC_CLOSE ends here too, through OnSysCommand. A window that wants to ask first must handle
// WM_CLOSE itself.
LRESULT DefaultCall::OnClose(WPARAM, LPARAM) {
  DestroyWindow(hwnd);
  return 0;
}

LRESULT DefaultCall::OnSetCursor(WPARAM wp, LPARAM lp) {
  if (c->parent != nullptr && SendMessage(c->parent, WM_SETCURSOR, wp, lp) != 0)
    return TRUE;
  // Hit codes are signed: HTERROR is -2 and would read as 65534 without the cast to short.
  const int hit = static_cast<short>(LOWORD(lp));
  SetCursor(hit == HTCLIENT ? detail::FindLive(hwnd)->cls->cursor : LoadCursor(CursorForHit(hit)));
  return TRUE;
}

// Unhandled wheel turns go to the parent, so a scrollable container behind a control scrolls;
// a child that shows no menu of its own lets its parent show one.
LRESULT DefaultCall::PassToParent(WPARAM wp, LPARAM lp) {
  return c->parent != nullptr ? SendMessage(c->parent, msg, wp, lp) : 0;
}

// Shift+F10 asks the focused window for its menu.
LRESULT DefaultCall::OnKeyDown(WPARAM wp, LPARAM) {
  // A negative key state means the key is held down. F10 arrives as WM_SYSKEYDOWN, which is why
  // the map binds that message here as well.
  if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0)
    return AskContextMenu(hwnd);
  return 0;
}

// The menu key asks when it comes up, so its release does not reach the open menu.
LRESULT DefaultCall::OnKeyUp(WPARAM wp, LPARAM) {
  if (wp == VK_APPS)
    return AskContextMenu(hwnd);
  return 0;
}

LRESULT DefaultCall::OnCtlColor(WPARAM wp, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wp);
  const bool edit = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(edit ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
  // The brush matches the background colour just set, so the text's cells blend into the filled
  // area. It is a system brush, which the receiver must not delete.
  return reinterpret_cast<LRESULT>(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE));
}

LRESULT DefaultCall::AnswerOne(WPARAM, LPARAM) {
  return 1;  // WM_MOUSEACTIVATE: MA_ACTIVATE; WM_NCACTIVATE: TRUE
}

LRESULT DefaultCall::OnGetIcon(WPARAM wp, LPARAM) {
  return reinterpret_cast<LRESULT>(wp == 0 ? c->icon_small : c->icon_big);
}

LRESULT DefaultCall::OnSetIcon(WPARAM wp, LPARAM lp) {
  // The slot rule is the same as in OnGetIcon: 0 is the small icon, other values the big one. The
  // previous handle is returned, so the sender can free it.
  HICON& slot = wp == 0 ? c->icon_small : c->icon_big;
  HICON old = slot;
  slot = reinterpret_cast<HICON>(lp);
  detail::ShowIcon(c, slot);
  return reinterpret_cast<LRESULT>(old);
}

namespace {

const ProcMessageMap<DefaultCall>& DefaultMap() {
  // Built once, on the first message, and then shared by all windows; the per-message state lives
  // in DefaultCall.
  static const auto map = [] {
    ProcMessageMap<DefaultCall>::Builder m;
    BindFrameMessages(m);
    m.On(WM_NCCREATE, &DefaultCall::OnNcCreate)
        .On(WM_ERASEBKGND, &DefaultCall::OnEraseBackground)
        .On(WM_PAINT, &DefaultCall::OnPaint)
        .On(WM_SETTEXT, &DefaultCall::OnSetText)
        .On(WM_GETTEXT, &DefaultCall::OnGetText)
        .On(WM_GETTEXTLENGTH, &DefaultCall::OnGetTextLength)
        .On(WM_SETFONT, &DefaultCall::OnSetFont)
        .On(WM_GETFONT, &DefaultCall::OnGetFont)
        .On(WM_SETREDRAW, &DefaultCall::OnSetRedraw)
        .On(WM_CLOSE, &DefaultCall::OnClose)
        .On(WM_SETCURSOR, &DefaultCall::OnSetCursor)
        .On({WM_MOUSEWHEEL, WM_CONTEXTMENU}, &DefaultCall::PassToParent)
        .On({WM_KEYDOWN, WM_SYSKEYDOWN}, &DefaultCall::OnKeyDown)
        .On({WM_KEYUP, WM_SYSKEYUP}, &DefaultCall::OnKeyUp)
        .On({WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG,
             WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC},
            &DefaultCall::OnCtlColor)
        .On({WM_MOUSEACTIVATE, WM_NCACTIVATE}, &DefaultCall::AnswerOne)
        .On(WM_GETICON, &DefaultCall::OnGetIcon)
        .On(WM_SETICON, &DefaultCall::OnSetIcon);
    return m.Build();
  }();
  return map;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = detail::FindLive(hwnd);
  // Handlers use c without a check, so a window that is gone has to be answered here.
  if (c == nullptr)
    return 0;
  DefaultCall call{hwnd, msg, c};
  return DefaultMap().Dispatch(call, msg, wp, lp);
}

}  // namespace win
