/*
 * Paints a frame with a title set into its top edge, and fills the inside with pixels taken from
 * the parent. PreSubclassWindow prepares the title font, OnPaint keeps paints from nesting, and
 * Paint lays the parent copy, frame line, gap and title over one another in that order. titleSize
 * and lastFrame carry over from one paint to the next.
 */
#include "ui/color_group_box.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "ui/dbl_buffer_dc.h"
#include "ui/skin.h"

using namespace win;
namespace skin = lorvane::ui::skin;

namespace {
// A paint that starts while another group box paints (the parent copy can trigger one)
// returns at once.
bool g_painting = false;
}  // namespace

CColorGroupBox::CColorGroupBox()
    : titleColour(skin::kText), crBack(skin::kPanel), crFrame(skin::kGroupFrame) {}

CColorGroupBox::~CColorGroupBox() {
  DestroyDetached();
  DeleteObject(titleFont);
}

const MessageMap* CColorGroupBox::GetMessageMap() const {
  static const MessageMap map = MessageMapOf<CColorGroupBox>(Window::GetMessageMap())
                                    .On(WM_PAINT, &CColorGroupBox::OnPaint)
                                    .On(WM_ERASEBKGND, &CColorGroupBox::OnEraseBkgnd)
                                    .Build();
  return &map;
}

void CColorGroupBox::PreSubclassWindow() {
  // Paint uses the window rectangle's size as the size of its drawing area, which fits only while
  // no border takes room from the client area.
  ModifyStyle(WS_BORDER | SS_SUNKEN, 0);
  ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME, 0);
  // The first font found wins: the control's own, the parent's, then the stock fonts in turn.
  HFONT font = GetFont();
  if (font == nullptr && GetParent() != nullptr)
    font = GetWindowFont(GetParent());
  if (font == nullptr)
    font = GetStockFont(DEFAULT_GUI_FONT);
  if (font == nullptr)
    font = GetStockFont(SYSTEM_FONT);
  if (font == nullptr)
    font = GetStockFont(ANSI_VAR_FONT);
  // The title gets a copy made from the description, so the destructor can delete it without
  // touching a font that belongs to the parent or the system.
  LOGFONT lf{};
  GetObject(font, &lf);
  lf.lfCharSet = DEFAULT_CHARSET;
  DeleteObject(titleFont);
  titleFont = CreateFontIndirect(&lf);
  Window::PreSubclassWindow();
}

LRESULT CColorGroupBox::OnEraseBkgnd(WPARAM, LPARAM) {
  // TRUE reports the background as erased, so nothing is wiped before Paint covers the whole area;
  // this avoids flicker.
  return TRUE;
}

LRESULT CColorGroupBox::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc != nullptr && !g_painting) {
    g_painting = true;
    Paint(dc);
    g_painting = false;
  }
  // Runs for a skipped paint too: BeginPaint and EndPaint validate the region, without which
  // Windows would keep sending WM_PAINT.
  EndPaint(m_hWnd, &ps);
  return 0;
}

void CColorGroupBox::Paint(HDC paint_dc) {
  RECT window{};
  GetWindowRect(&window);
  const int w = window.Width();
  const int h_total = window.Height();
  const std::string title = GetWindowText();

  HGDIOBJ old_font = SelectObject(paint_dc, titleFont);
  // Measured only while titleSize is zero. Code that changes the title or its font has to zero
  // titleSize to get a new measurement.
  if (titleSize.cx == 0 && titleSize.cy == 0 && !title.empty()) {
    GetTextExtentPoint32(paint_dc, title, &titleSize);
  }
  SelectObject(paint_dc, old_font);
  const int h = titleSize.cy;
  halfTitleHeight = h / 2;
  // The top line runs through the middle of the title: a title 13 pixels high puts it at y = 6.
  const RECT frame{0, h / 2, w, h_total};

  {
    CDblBufferDC buffer(paint_dc, RECT{0, 0, w, h_total});
    HDC dc = buffer;
    const RECT all{0, 0, w, h_total};
    FillSolidRect(dc, &all, crBack);

    // The inside of the frame shows what the parent has painted under the group box.
    if (HWND parent = GetParent()) {
      RECT in_parent = window;
      MapWindowRect(nullptr, parent, &in_parent);
      // The copy starts below the title strip, which stays in crBack; a height of 13 gives 12.
      const int top = 2 * (h / 2);
      HDC parent_dc = win::GetDC(parent);
      if (parent_dc != nullptr) {
        BitBlt(dc, 0, top, w, h_total - top, parent_dc, in_parent.left, in_parent.top + top,
               SRCCOPY);
        win::ReleaseDC(parent, parent_dc);
      }
    }

    // Without the null brush, Rectangle would fill its inside and cover the parent's pixels.
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (!IsRectEmpty(&lastFrame)) {
      HPEN eraser = CreatePen(PS_SOLID, 5, crBack);
      HGDIOBJ old_pen = SelectObject(dc, eraser);
      // Covers the line of the previous frame, which the parent copy may contain. A 5-pixel pen
      // reaches 2 pixels to each side of its path, so moving the path in by 2 makes its outer edge
      // meet the old line.
      const RECT r = Deflated(lastFrame, 2, 2);
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, old_pen);
      DeleteObject(eraser);
    }
    lastFrame = frame;
    HPEN line = CreatePen(PS_SOLID, 1, IsWindowEnabled() ? crFrame : GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old_pen = SelectObject(dc, line);
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    SelectObject(dc, old_pen);
    DeleteObject(line);
    SelectObject(dc, old_brush);

    // Leaves 3 pixels on each side of the title: with titleLeft 8 and a title 40 wide, the gap
    // spans 8 to 54 and the text 11 to 51.
    const RECT gap{titleLeft, titleTop, titleLeft + titleSize.cx + 6, h + titleTop};
    FillSolidRect(dc, &gap, crBack);

    if (!title.empty()) {
      old_font = SelectObject(dc, titleFont);
      RECT text{titleLeft + 3, 0, titleLeft + 3 + titleSize.cx, h};
      SetBkMode(dc, OPAQUE);
      SetTextColor(dc, titleColour);
      SetBkColor(dc, crBack);
      DrawText(dc, title, &text, DT_SINGLELINE | DT_VCENTER);
      SelectObject(dc, old_font);
    }
  }
}
