// Built-in EDIT window: its procedure, one handler per message. The text, selection and typing
// live in the line editor over the client area (detail/edit_line.h); this side answers the
// messages, asks the parent for colours and tells it of changes and focus.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/edit_line.h"
#include "platform/ui/detail/gdi_objects.h"
#include "platform/ui/message_map.h"
#include "platform/ui/win_api.h"

namespace win::detail {
namespace {

void NotifyEditParent(HWND hwnd, int code) {
  if (HWND parent = GetParent(hwnd)) {
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code),
                reinterpret_cast<LPARAM>(hwnd));
  }
}

void NotifyEditChange(HWND hwnd) {
  NotifyEditParent(hwnd, EN_CHANGE);
}

// Colours from the parent's WM_CTLCOLOREDIT (or WM_CTLCOLORSTATIC while read-only or
// disabled) answer, as the desktop's edit control asks for them before painting.
void ApplyEditColours(HWND hwnd, HDC dc) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || !HasEditLine(hwnd))
    return;
  const bool enabled = (c->style & WS_DISABLED) == 0;
  const UINT msg = (enabled && !(c->style & ES_READONLY)) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  const HWND parent = GetParent(hwnd);
  HBRUSH brush =
      parent != nullptr
          ? reinterpret_cast<HBRUSH>(SendMessage(parent, msg, reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(hwnd)))
          : nullptr;
  if (!HasEditLine(hwnd))
    return;
  const COLORREF base = brush != nullptr && !brush->null ? brush->color : GetBkColor(dc);
  SetEditLineColours(
      hwnd, EditLineColours{base, GetTextColor(dc), GetSysColor(COLOR_HIGHLIGHT),
                            GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_GRAYTEXT)});
  RECT rc{};
  GetClientRect(hwnd, &rc);
  if (brush != nullptr)
    FillRect(dc, &rc, brush);
}

// One message to an edit: its handle, number and internal state.
struct EditCall {
  HWND hwnd;
  UINT msg;
  Core* c;

  LRESULT Default(WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

  LRESULT OnNcCreate(WPARAM, LPARAM lp) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    CreateEditLine(c, cs != nullptr ? cs->lpszName : nullptr, &NotifyEditChange);
    return TRUE;
  }
  // WM_SIZE, WM_WINDOWPOSCHANGED: the line follows the client area.
  LRESULT OnPlace(WPARAM wp, LPARAM lp) {
    const LRESULT r = msg == WM_SIZE ? 0 : Default(wp, lp);
    if ((c = FindLive(hwnd)) != nullptr)
      PlaceEditLine(c);
    return r;
  }
  LRESULT OnStyleChanged(WPARAM, LPARAM) {
    ApplyEditLineStyle(c);
    return 0;
  }
  LRESULT OnPaint(WPARAM, LPARAM) {
    PlaceEditLine(c);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc != nullptr) {
      if (c->font != nullptr)
        SelectObject(dc, c->font);
      ApplyEditColours(hwnd, dc);
    }
    EndPaint(hwnd, &ps);
    SetEditLineNativePaint(hwnd, true);
    return 0;
  }
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnSetText(WPARAM, LPARAM lp) {
    return SetEditLineText(hwnd, reinterpret_cast<const char*>(lp)) ? TRUE : FALSE;
  }
  LRESULT OnGetText(WPARAM wp, LPARAM lp) {
    if (!HasEditLine(hwnd) || wp == 0 || lp == 0)
      return 0;
    const std::string t = EditLineText(hwnd).value_or(std::string());
    const std::size_t n = std::min<std::size_t>(t.size(), wp - 1);
    std::memcpy(reinterpret_cast<char*>(lp), t.data(), n);
    reinterpret_cast<char*>(lp)[n] = '\0';
    return static_cast<LRESULT>(n);
  }
  LRESULT OnGetTextLength(WPARAM, LPARAM) {
    return static_cast<LRESULT>(EditLineText(hwnd).value_or(std::string()).size());
  }
  LRESULT OnSetFont(WPARAM wp, LPARAM lp) {
    c->font = reinterpret_cast<HFONT>(wp);
    SetEditLineFont(hwnd, c->font);
    if (lp != 0)
      InvalidateRect(hwnd, nullptr, true);
    return 0;
  }
  LRESULT OnEnable(WPARAM wp, LPARAM) {
    EnableEditLine(hwnd, wp != 0);
    InvalidateRect(hwnd, nullptr, true);
    return 0;
  }
  LRESULT OnLimitText(WPARAM wp, LPARAM) {
    SetEditLineLimit(hwnd, wp == 0 ? 32767 : static_cast<int>(wp));
    return 0;
  }
  LRESULT OnGetLimitText(WPARAM, LPARAM) { return EditLineLimit(hwnd); }
  LRESULT OnSetPasswordChar(WPARAM wp, LPARAM) {
    c->style = wp != 0 ? (c->style | ES_PASSWORD) : (c->style & ~ES_PASSWORD);
    ApplyEditLineStyle(c);
    return 0;
  }
  LRESULT OnSetReadOnly(WPARAM wp, LPARAM) {
    c->style = wp != 0 ? (c->style | ES_READONLY) : (c->style & ~ES_READONLY);
    ApplyEditLineStyle(c);
    return TRUE;
  }
  LRESULT OnSetSel(WPARAM wp, LPARAM lp) {
    SetEditLineSelection(hwnd, static_cast<int>(static_cast<std::intptr_t>(wp)),
                         static_cast<int>(lp));
    return 0;
  }
  LRESULT OnGetSel(WPARAM, LPARAM) {
    const auto sel = GetEditLineSelection(hwnd);
    return sel.has_value() ? MAKELRESULT(sel->start, sel->end) : 0;
  }
  LRESULT OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }
  LRESULT OnSetFocus(WPARAM, LPARAM) {
    FocusEditLine(hwnd);
    NotifyEditParent(hwnd, EN_SETFOCUS);
    return 0;
  }
  LRESULT OnKillFocus(WPARAM, LPARAM) {
    NotifyEditParent(hwnd, EN_KILLFOCUS);
    return 0;
  }
  // Mouse and keys that reach the default handling go on to the line editor.
  LRESULT OnInput(WPARAM, LPARAM) {
    PassInputToEditLine();
    return 0;
  }
};

const ProcMessageMap<EditCall>& EditMap() {
  static const auto map = ProcMessageMap<EditCall>::Builder()
                              .On(WM_NCCREATE, &EditCall::OnNcCreate)
                              .On({WM_SIZE, WM_WINDOWPOSCHANGED}, &EditCall::OnPlace)
                              .On(WM_STYLECHANGED, &EditCall::OnStyleChanged)
                              .On(WM_PAINT, &EditCall::OnPaint)
                              .On(WM_ERASEBKGND, &EditCall::OnEraseBackground)
                              .On(WM_SETTEXT, &EditCall::OnSetText)
                              .On(WM_GETTEXT, &EditCall::OnGetText)
                              .On(WM_GETTEXTLENGTH, &EditCall::OnGetTextLength)
                              .On(WM_SETFONT, &EditCall::OnSetFont)
                              .On(WM_ENABLE, &EditCall::OnEnable)
                              .On(EM_LIMITTEXT, &EditCall::OnLimitText)
                              .On(EM_GETLIMITTEXT, &EditCall::OnGetLimitText)
                              .On(EM_SETPASSWORDCHAR, &EditCall::OnSetPasswordChar)
                              .On(EM_SETREADONLY, &EditCall::OnSetReadOnly)
                              .On(EM_SETSEL, &EditCall::OnSetSel)
                              .On(EM_GETSEL, &EditCall::OnGetSel)
                              .On(WM_GETDLGCODE, &EditCall::OnGetDlgCode)
                              .On(WM_SETFOCUS, &EditCall::OnSetFocus)
                              .On(WM_KILLFOCUS, &EditCall::OnKillFocus)
                              .On({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                   WM_RBUTTONDOWN, WM_RBUTTONUP, WM_KEYDOWN, WM_KEYUP, WM_CHAR},
                                  &EditCall::OnInput)
                              .Build();
  return map;
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  EditCall call{hwnd, msg, c};
  return EditMap().Dispatch(call, msg, wp, lp);
}

// Called before WM_PAINT is sent to an edit: the editor draws only if the default paint runs.
void ResetNativePaint(HWND hwnd) {
  SetEditLineNativePaint(hwnd, false);
}

}  // namespace win::detail
