/*
 * Draws an edit control's border by hand and, while the control is disabled, its text as well.
 * Messages come in through the message map; the border goes onto the window DC, and client
 * painting either falls through to Default or goes to PaintDisabled. The object owns the font and
 * the brush, made in the constructor, and the font serves both the window and the disabled
 * drawing.
 */
#include "ui/color_edit.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "ui/button_logic.h"
#include "ui/fonts.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

CColorEdit::CColorEdit()
    : crBorderTopLeft(skin::kEditBorder),
      crBorderBottomRight(skin::kEditBorder),
      crText(skin::kText),
      crBack(skin::kEditBack) {
  // The brush keeps the value crBack has here. A later change of crBack reaches the inner ring,
  // which makes its own brush at each paint, but not this one.
  backBrush = CreateSolidBrush(crBack);
  font = CreateFontIndirect(&lorvane::ui::DialogFontDescription());
}

CColorEdit::~CColorEdit() {
  DestroyDetached();
  DeleteObject(backBrush);
  DeleteObject(font);
}

const MessageMap* CColorEdit::GetMessageMap() const {
  // Built once, on the first call, and then shared by all objects of the class.
  static const MessageMap map = MessageMapOf<CColorEdit>(Window::GetMessageMap())
                                    .On(WM_NCPAINT, &CColorEdit::OnNcPaint)
                                    .On(WM_PAINT, &CColorEdit::OnPaint)
                                    .On(WM_RBUTTONDOWN, &CColorEdit::OnRButtonDown)
                                    .On(WM_SETTEXT, &CColorEdit::OnSetText)
                                    .Build();
  return &map;
}

void CColorEdit::SetFontFromDescription(const LOGFONT& lf) {
  // The old font is deleted last: WM_SETFONT does not copy a font, so the window must hold the new
  // handle before the old one goes.
  HFONT old = font;
  font = CreateFontIndirect(&lf);
  if (m_hWnd != nullptr) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    Invalidate();
  }
  DeleteObject(old);
}

LRESULT CColorEdit::OnNcPaint(WPARAM, LPARAM) {
  HDC dc = GetWindowDC();
  if (dc == nullptr)
    return 0;
  RECT window{};
  GetWindowRect(&window);
  // A window DC has its origin at the window's own top left corner, so only the size of the screen
  // rectangle is used.
  RECT r{0, 0, window.Width(), window.Height()};
  // Outer ring: top and left in one colour, bottom and right in the other.
  RECT edge{r.left, r.top, r.right, r.top + 1};
  FillSolidRect(dc, &edge, crBorderTopLeft);
  edge = RECT{r.left, r.top, r.left + 1, r.bottom};
  FillSolidRect(dc, &edge, crBorderTopLeft);
  edge = RECT{r.left, r.bottom - 1, r.right, r.bottom};
  // Drawn after the top and left edges, so the shared top right and bottom left corners end up in
  // crBorderBottomRight.
  FillSolidRect(dc, &edge, crBorderBottomRight);
  edge = RECT{r.right - 1, r.top, r.right, r.bottom};
  FillSolidRect(dc, &edge, crBorderBottomRight);
  HBRUSH inner = CreateSolidBrush(crBack);
  // One pixel in from the border: in a 100 by 20 window the ring runs from (1, 1) to (99, 19).
  const RECT ring = Deflated(r, 1, 1);
  FrameRect(dc, &ring, inner);
  DeleteObject(inner);
  ReleaseDC(dc);
  return 0;
}

LRESULT CColorEdit::OnPaint(WPARAM, LPARAM) {
  // Enabled edits, and password edits always, draw themselves (their colours come from the
  // parent's WM_CTLCOLOR answer); a disabled edit's text would be hard to read there.
  if (IsWindowEnabled() || (GetStyle() & ES_PASSWORD) != 0)
    return Default();
  PaintDisabled();
  return 0;
}

void CColorEdit::PaintDisabled() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc == nullptr) {
    EndPaint(m_hWnd, &ps);
    return;
  }
  RECT client{};
  GetClientRect(&client);
  FillSolidRect(dc, &client, skin::kPanel);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetTextColor(dc, skin::kTextDisabled);
  SetBkMode(dc, TRANSPARENT);
  const std::string text = GetWindowText();
  if ((GetStyle() & ES_RIGHT) != 0) {
    // TextOut neither wraps nor clips to a rectangle here, so the text is cut to a number of
    // characters first, keeping its beginning.
    const std::size_t count = lorvane::ui::DisabledEditVisibleChars(client.Width(), text.size());
    const UINT old_align = SetTextAlign(dc, TA_RIGHT);
    // With TA_RIGHT the x coordinate is where the text ends, not where it starts.
    TextOut(dc, client.right - disabledTextSide, client.top + disabledTextTop,
            std::string_view(text).substr(0, count));
    SetTextAlign(dc, old_align);
  } else {
    RECT r = client;
    r.top += disabledTextTop;
    r.left += disabledTextSide;
    r.right -= disabledTextSide;
    DrawText(dc, text, &r, 0);
  }
  SelectObject(dc, old_font);
  EndPaint(m_hWnd, &ps);
}

// A disabled edit paints its text itself: a new text needs a new picture.
LRESULT CColorEdit::OnSetText(WPARAM, LPARAM) {
  // The default handling stores the new text first, so that the repaint reads it back through
  // GetWindowText.
  const LRESULT result = Default();
  if (!IsWindowEnabled())
    Invalidate();
  return result;
}

// The arrow stays; the edit itself never sees the press (no selection, no menu).
LRESULT CColorEdit::OnRButtonDown(WPARAM, LPARAM) {
  SetCursor(LoadCursor(IDC_ARROW));
  return 0;
}
