// Built-in BUTTON and STATIC windows: click tracking, check states, owner-draw requests and
// plain text labels, each message a handler of its class's table. Their colours come from the
// parent's WM_CTLCOLOR* answers.
#include "platform/ui/dc.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_map.h"
#include "platform/ui/win_api.h"
#include "res/skin/palette.h"

namespace palette = lorvane::palette;

namespace win::detail {
namespace {

// A button's own data, kept in the window's `native` slot from WM_NCCREATE on.
struct ButtonState : NativeState {
  bool pushed = false;
  // A mouse press began on this button and has not ended; `pushed` may go off and on meanwhile as
  // the pointer leaves and returns.
  bool tracking = false;
  // Space went down here; only then does its release count as a click.
  bool space_down = false;
  WPARAM check = BST_UNCHECKED;
};

// Null for a dead handle, before WM_NCCREATE has made the state, and for a window whose native
// state is of another type, so callers test the result.
ButtonState* ButtonOf(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? dynamic_cast<ButtonState*>(c->native.get()) : nullptr;
}

void Notify(HWND hwnd, UINT code) {
  const HWND parent = GetParent(hwnd);
  if (parent != nullptr) {
    // Low word the control's id, high word the code: id 5 with BN_KILLFOCUS (7) gives 0x00070005.
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), static_cast<int>(code)),
                reinterpret_cast<LPARAM>(hwnd));
  }
}

// The one path for a click by mouse, Space or BM_CLICK. The check state changes before the parent
// is told, so a handler that asks for it reads the new value. The notification comes last because
// the parent may destroy the button in it, and nothing here touches the state afterwards.
void Click(HWND hwnd) {
  Core* c = FindLive(hwnd);
  ButtonState* s = ButtonOf(hwnd);
  if (c == nullptr || s == nullptr)
    return;
  const DWORD type = c->style & BS_TYPEMASK;
  if (type == BS_AUTOCHECKBOX)
    s->check = s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  // Cycles unchecked, checked, indeterminate: 0, 1, 2, then (2 + 1) % 3 = 0 again.
  if (type == BS_AUTO3STATE)
    s->check = (s->check + 1) % 3;
  if (type == BS_AUTORADIOBUTTON)
    s->check = BST_CHECKED;
  InvalidateRect(hwnd, nullptr, false);
  Notify(hwnd, BN_CLICKED);
}

void SetPushed(HWND hwnd, bool pushed) {
  ButtonState* s = ButtonOf(hwnd);
  // No change means no repaint, so mouse moves and repeated key-downs can call this freely.
  if (s == nullptr || s->pushed == pushed)
    return;
  s->pushed = pushed;
  InvalidateRect(hwnd, nullptr, false);
}

// Whether the client point of a mouse message lies on the button.
bool OnButton(HWND hwnd, LPARAM lp) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  // The coordinates are read as signed: under capture the pointer may be left of or above the
  // button, giving negative values. The right and bottom edges count as outside, so a button 80
  // wide takes x from 0 to 79.
  return PtInRect(&rc, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
}

// The control's own font, else its parent's, else the stock GUI font, so there is a choice even
// when no font was ever set.
HFONT FontFor(Core* c) {
  if (c->font != nullptr)
    return c->font;
  if (Core* p = FindLive(c->parent); p != nullptr && p->font != nullptr)
    return p->font;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// A push button: a face inside a ring (the accent while focused); pushed, the text moves a pixel.
void PaintPushButton(HDC dc, const RECT& rc, const std::string& text, bool pushed, bool focused) {
  HBRUSH face = CreateSolidBrush(pushed ? palette::kPlainButtonPushed : palette::kPlainButtonFace);
  RECT inner = Deflated(rc, 1, 1);
  FillRect(dc, &inner, face);
  DeleteObject(face);
  HBRUSH ring = CreateSolidBrush(focused ? palette::kAccent : palette::kEdgeDark);
  FrameRect(dc, &rc, ring);
  DeleteObject(ring);
  RECT tr = rc;
  if (pushed)
    OffsetRect(&tr, 1, 1);
  DrawText(dc, text, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A group box: a frame from the middle of the text's height, the text in a gap of it.
void PaintGroupBox(HDC dc, const RECT& rc, const std::string& text, HBRUSH brush) {
  SIZE ext{};
  GetTextExtentPoint32(dc, text, &ext);
  // With text 14 pixels high the frame's top edge lies 7 below the top, level with the middle of
  // the caption.
  RECT frame{rc.left, rc.top + ext.cy / 2, rc.right, rc.bottom};
  HBRUSH ring = CreateSolidBrush(palette::kGroupFrame);
  FrameRect(dc, &frame, ring);
  DeleteObject(ring);
  if (!text.empty()) {
    // The gap leaves 3 pixels on both sides of the text: 40 pixels of text fill 9 to 49 and the
    // gap runs from 6 to 52.
    RECT gap{rc.left + 6, rc.top, rc.left + 12 + ext.cx, rc.top + ext.cy};
    FillRect(dc, &gap, brush);
    RECT tr{rc.left + 9, rc.top, rc.right, rc.top + ext.cy};
    DrawText(dc, text, &tr, DT_SINGLELINE | DT_LEFT);
  }
}

// Check box, radio button: a 13-pixel box at the left, the text beside it.
void PaintCheckBox(HDC dc, const RECT& rc, const std::string& text, DWORD style, WPARAM check,
                   bool enabled) {
  const DWORD type = style & BS_TYPEMASK;
  const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  const int box = 13;
  // Centres the box in the height: in a row 20 high it starts (20 - 13) / 2 = 3 pixels down and
  // ends at 16.
  RECT b{rc.left, rc.top + (rc.Height() - box) / 2, rc.left + box, 0};
  b.bottom = b.top + box;
  HBRUSH well = CreateSolidBrush(palette::kWell);
  HBRUSH ring = CreateSolidBrush(palette::kEdgeDark);
  FillRect(dc, &b, well);
  FrameRect(dc, &b, ring);
  // Any state but unchecked gets the same mark, indeterminate included.
  if (check != BST_UNCHECKED) {
    HBRUSH mark = CreateSolidBrush(enabled ? palette::kAccentSoft : palette::kTextDisabled);
    // A radio button's mark is inset one pixel more than a check box's, which is what tells the
    // two apart.
    RECT m = Deflated(b, radio ? 4 : 3, radio ? 4 : 3);
    FillRect(dc, &m, mark);
    DeleteObject(mark);
  }
  DeleteObject(well);
  DeleteObject(ring);
  RECT tr{rc.left + box + 5, rc.top, rc.right, rc.bottom};
  const UINT flags = (style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
  DrawText(dc, text, &tr, flags);
}

// Paints in one of two ways: an owner-drawn button hands the whole job to its parent, the others
// ask the parent for a brush and are drawn here. Each way out calls EndPaint to match BeginPaint;
// without it the area would stay invalid and WM_PAINT would come again.
void PaintButton(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  Core* c = FindLive(hwnd);
  ButtonState* s = ButtonOf(hwnd);
  if (c == nullptr || s == nullptr || dc == nullptr) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT rc{};
  GetClientRect(hwnd, &rc);
  const DWORD type = c->style & BS_TYPEMASK;
  const bool enabled = IsWindowEnabled(hwnd);
  const bool focused = GetFocus() == hwnd;
  // Selected before the parent is called, so an owner-draw or colour handler starts with the
  // button's font and may replace it.
  SelectObject(dc, FontFor(c));
  const HWND parent = GetParent(hwnd);
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(c->id);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState =
        (s->pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = rc;
    if (parent != nullptr)
      SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    EndPaint(hwnd, &ps);
    return;
  }
  // A copy, so a text change made by the parent's colour handler shows only at the next paint.
  const std::string text = c->text;
  const bool is_push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
  // Check boxes, radio buttons and group boxes ask for the colours of a static, so their text
  // matches the labels around them.
  const UINT ctl = is_push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
  HBRUSH brush =
      parent != nullptr
          ? reinterpret_cast<HBRUSH>(SendMessage(parent, ctl, reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(hwnd)))
          : GetSysColorBrush(COLOR_BTNFACE);
  if (brush == nullptr)
    brush = GetSysColorBrush(COLOR_BTNFACE);
  // A group box frames other controls, so its inside is left alone; only the gap behind its
  // caption is filled.
  if (type != BS_GROUPBOX)
    FillRect(dc, &rc, brush);
  SetBkMode(dc, TRANSPARENT);
  // Comes after the parent's answer so that grey wins over any text colour the parent has set.
  if (!enabled)
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  if (is_push)
    PaintPushButton(dc, rc, text, s->pushed, focused);
  else if (type == BS_GROUPBOX)
    PaintGroupBox(dc, rc, text, brush);
  else
    PaintCheckBox(dc, rc, text, c->style, s->check, enabled);
  EndPaint(hwnd, &ps);
}

// The static's picture: the parent's WM_CTLCOLORSTATIC brush, then an etched line or the text.
void PaintStatic(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  Core* c = FindLive(hwnd);
  if (c == nullptr || dc == nullptr) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT rc{};
  GetClientRect(hwnd, &rc);
  SelectObject(dc, FontFor(c));
  const HWND parent = GetParent(hwnd);
  HBRUSH brush = parent != nullptr ? reinterpret_cast<HBRUSH>(SendMessage(
                                         parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(hwnd)))
                                   : nullptr;
  if (brush == nullptr)
    brush = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &rc, brush);
  // The parent's handler ran in between and may have destroyed this window, so it is looked up
  // again before its style and text are read.
  c = FindLive(hwnd);
  if (c == nullptr) {
    EndPaint(hwnd, &ps);
    return;
  }
  const DWORD type = c->style & SS_TYPEMASK;
  // A dark line one pixel high with a light one right below it gives the etched look.
  if (type == SS_ETCHEDHORZ) {
    RECT line{rc.left, rc.top, rc.right, rc.top + 1};
    FillSolidRect(dc, &line, palette::kEdgeDark);
    OffsetRect(&line, 0, 1);
    FillSolidRect(dc, &line, palette::kEdgeLight);
  } else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
    UINT flags = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // DT_VCENTER works only on a single line, so the centred style gives up word wrapping.
    if (c->style & SS_CENTERIMAGE) {
      flags |= DT_VCENTER | DT_SINGLELINE;
    } else {
      flags |= DT_WORDBREAK;
    }
    if (c->style & SS_NOPREFIX)
      flags |= DT_NOPREFIX;
    // SS_WORDELLIPSIS has both ellipsis bits set and so serves as the mask; only the plain
    // end-ellipsis style passes, not the path or word one.
    if ((c->style & SS_WORDELLIPSIS) == SS_ENDELLIPSIS)
      flags |= DT_END_ELLIPSIS;
    if (!IsWindowEnabled(hwnd))
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, c->text, &rc, flags);
  }
  EndPaint(hwnd, &ps);
}

// One message to a button: its handle, number and internal state.
struct ButtonCall {
  HWND hwnd;
  UINT msg;
  // Not null on entry, as ButtonProc tests it. The handlers fetch the ButtonState by handle
  // instead, since that is missing until OnNcCreate has run.
  Core* c;

  LRESULT Default(WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }
  bool IsGroupBox() const { return (c->style & BS_TYPEMASK) == BS_GROUPBOX; }

  LRESULT OnNcCreate(WPARAM wp, LPARAM lp) {
    // Has to come before the default handling and any other message that needs the state; until
    // then ButtonOf gives null and the handlers do nothing with it.
    c->native = std::make_unique<ButtonState>();
    return Default(wp, lp);
  }
  LRESULT OnGetDlgCode(WPARAM, LPARAM) { return DLGC_BUTTON; }
  // A group box lets the mouse through to the window behind it.
  LRESULT OnNcHitTest(WPARAM wp, LPARAM lp) {
    return IsGroupBox() ? HTTRANSPARENT : Default(wp, lp);
  }
  // Reports the background as done, so no class brush is painted first and the button does not
  // flicker; PaintButton does the filling.
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnPaint(WPARAM, LPARAM) {
    PaintButton(hwnd);
    return 0;
  }
  LRESULT OnButtonDown(WPARAM, LPARAM) {
    ButtonState* s = ButtonOf(hwnd);
    if (s == nullptr || IsGroupBox())
      return 0;
    // Set before the capture and focus calls, which send messages of their own; OnFocus and
    // OnCaptureChanged decide by this flag.
    s->tracking = true;
    SetCapture(hwnd);
    if (GetFocus() != hwnd)
      SetFocus(hwnd);
    SetPushed(hwnd, true);
    return 0;
  }
  LRESULT OnMouseMove(WPARAM, LPARAM lp) {
    ButtonState* s = ButtonOf(hwnd);
    if (s == nullptr || !s->tracking)
      return 0;
    // Sliding off the button lets it spring up and sliding back pushes it again; whether it is a
    // click is settled only at the release.
    SetPushed(hwnd, OnButton(hwnd, lp));
    return 0;
  }
  LRESULT OnButtonUp(WPARAM, LPARAM lp) {
    ButtonState* s = ButtonOf(hwnd);
    if (s == nullptr || !s->tracking)
      return 0;
    const bool inside = OnButton(hwnd, lp);
    // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds no press to cancel. Click
    // comes last, when the press is fully undone, as the parent may do anything in it.
    s->tracking = false;
    SetPushed(hwnd, false);
    if (GetCapture() == hwnd)
      ReleaseCapture();
    if (inside)
      Click(hwnd);
    return 0;
  }
  LRESULT OnCaptureChanged(WPARAM, LPARAM lp) {
    ButtonState* s = ButtonOf(hwnd);
    // lParam is the window that gains the capture. Another window taking it cancels the press
    // without a click; the button's own SetCapture does not.
    if (s != nullptr && s->tracking && reinterpret_cast<HWND>(lp) != hwnd) {
      s->tracking = false;
      SetPushed(hwnd, false);
    }
    return 0;
  }
  LRESULT OnKeyDown(WPARAM wp, LPARAM) {
    if (wp == VK_SPACE) {
      if (ButtonState* s = ButtonOf(hwnd))
        s->space_down = true;
      SetPushed(hwnd, true);
    }
    return 0;
  }
  LRESULT OnKeyUp(WPARAM wp, LPARAM) {
    if (wp == VK_SPACE) {
      ButtonState* s = ButtonOf(hwnd);
      // A Space pressed in another window and released here, or one given up when the focus was
      // lost, has no flag set and does not click.
      if (s != nullptr && s->space_down) {
        s->space_down = false;
        SetPushed(hwnd, false);
        Click(hwnd);
      }
    }
    return 0;
  }
  // WM_SETFOCUS, WM_KILLFOCUS: losing the focus lets go of a press by Space.
  LRESULT OnFocus(WPARAM, LPARAM) {
    if (msg == WM_KILLFOCUS) {
      // A mouse press is left alone: it is ruled by the capture and ends in OnButtonUp or
      // OnCaptureChanged.
      if (ButtonState* s = ButtonOf(hwnd); s != nullptr && !s->tracking) {
        s->space_down = false;
        SetPushed(hwnd, false);
      }
    }
    InvalidateRect(hwnd, nullptr, false);
    // Focus changes are reported only on request, while BN_CLICKED is sent without BS_NOTIFY.
    if (c->style & BS_NOTIFY)
      Notify(hwnd, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
    return 0;
  }
  LRESULT OnEnable(WPARAM, LPARAM) {
    InvalidateRect(hwnd, nullptr, false);
    return 0;
  }
  LRESULT OnSetText(WPARAM wp, LPARAM lp) {
    // The default handling stores the new text, so it runs before the repaint is asked for.
    const LRESULT r = Default(wp, lp);
    InvalidateRect(hwnd, nullptr, false);
    return r;
  }
  LRESULT OnGetCheck(WPARAM, LPARAM) {
    ButtonState* s = ButtonOf(hwnd);
    return s != nullptr ? static_cast<LRESULT>(s->check) : 0;
  }
  LRESULT OnSetCheck(WPARAM wp, LPARAM) {
    if (ButtonState* s = ButtonOf(hwnd)) {
      s->check = wp;
      InvalidateRect(hwnd, nullptr, false);
    }
    return 0;
  }
  LRESULT OnGetState(WPARAM, LPARAM) {
    ButtonState* s = ButtonOf(hwnd);
    if (s == nullptr)
      return 0;
    // The check value fills the low two bits and the flags lie above it: checked, pushed and
    // focused is 1 | 4 | 8 = 13.
    return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) |
                                (GetFocus() == hwnd ? BST_FOCUS : 0));
  }
  LRESULT OnSetState(WPARAM wp, LPARAM) {
    // Changes the look only: no tracking starts and the parent hears nothing.
    SetPushed(hwnd, wp != 0);
    return 0;
  }
  LRESULT OnSetStyle(WPARAM wp, LPARAM lp) {
    // Button styles live in the low 16 bits, window styles above them. Style 0x50010000 with
    // wParam 1 becomes 0x50010001, still a visible child with a tab stop.
    c->style = (c->style & ~0xFFFFu) | LOWORD(wp);
    if (lp != 0)
      InvalidateRect(hwnd, nullptr, true);
    return 0;
  }
  LRESULT OnClick(WPARAM, LPARAM) {
    Click(hwnd);
    return 0;
  }
};

// Built at the first message and shared by all buttons, so handlers must keep per-window data in
// ButtonState. A double-click's second press is mapped to the same handler as a first one, so fast
// clicking loses none.
const ProcMessageMap<ButtonCall>& ButtonMap() {
  static const auto map = ProcMessageMap<ButtonCall>::Builder()
                              .On(WM_NCCREATE, &ButtonCall::OnNcCreate)
                              .On(WM_GETDLGCODE, &ButtonCall::OnGetDlgCode)
                              .On(WM_NCHITTEST, &ButtonCall::OnNcHitTest)
                              .On(WM_ERASEBKGND, &ButtonCall::OnEraseBackground)
                              .On(WM_PAINT, &ButtonCall::OnPaint)
                              .On({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, &ButtonCall::OnButtonDown)
                              .On(WM_MOUSEMOVE, &ButtonCall::OnMouseMove)
                              .On(WM_LBUTTONUP, &ButtonCall::OnButtonUp)
                              .On(WM_CAPTURECHANGED, &ButtonCall::OnCaptureChanged)
                              .On(WM_KEYDOWN, &ButtonCall::OnKeyDown)
                              .On(WM_KEYUP, &ButtonCall::OnKeyUp)
                              .On({WM_SETFOCUS, WM_KILLFOCUS}, &ButtonCall::OnFocus)
                              .On(WM_ENABLE, &ButtonCall::OnEnable)
                              .On(WM_SETTEXT, &ButtonCall::OnSetText)
                              .On(BM_GETCHECK, &ButtonCall::OnGetCheck)
                              .On(BM_SETCHECK, &ButtonCall::OnSetCheck)
                              .On(BM_GETSTATE, &ButtonCall::OnGetState)
                              .On(BM_SETSTATE, &ButtonCall::OnSetState)
                              .On(BM_SETSTYLE, &ButtonCall::OnSetStyle)
                              .On(BM_CLICK, &ButtonCall::OnClick)
                              .Build();
  return map;
}

// One message to a static: its handle and number.
struct StaticCall {
  HWND hwnd;
  UINT msg;
  Core* c;

  LRESULT Default(WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

  // Only a static with SS_NOTIFY takes the mouse; others let it through.
  LRESULT OnNcHitTest(WPARAM, LPARAM) { return (c->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT; }
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnPaint(WPARAM, LPARAM) {
    PaintStatic(hwnd);
    return 0;
  }
  LRESULT OnSetText(WPARAM wp, LPARAM lp) {
    const LRESULT r = Default(wp, lp);
    InvalidateRect(hwnd, nullptr, true);
    return r;
  }
  LRESULT OnEnable(WPARAM, LPARAM) {
    InvalidateRect(hwnd, nullptr, true);
    return 0;
  }
};

// Statics have no WM_NCCREATE entry because they keep no state of their own: text, style and font
// are all read from Core.
const ProcMessageMap<StaticCall>& StaticMap() {
  static const auto map = ProcMessageMap<StaticCall>::Builder()
                              .On(WM_NCHITTEST, &StaticCall::OnNcHitTest)
                              .On(WM_ERASEBKGND, &StaticCall::OnEraseBackground)
                              .On(WM_PAINT, &StaticCall::OnPaint)
                              .On(WM_SETTEXT, &StaticCall::OnSetText)
                              .On(WM_ENABLE, &StaticCall::OnEnable)
                              .Build();
  return map;
}

}  // namespace

// Looks the window up once per message and answers 0 for a handle that is no longer live. The call
// object lasts for this one message, so nothing stored in it survives to the next.
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  ButtonCall call{hwnd, msg, c};
  return ButtonMap().Dispatch(call, msg, wp, lp);
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  StaticCall call{hwnd, msg, c};
  return StaticMap().Dispatch(call, msg, wp, lp);
}

}  // namespace win::detail
