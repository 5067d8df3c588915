/*
 * Converts a rectangle from the current screen's DPI to 96-DPI units, by a rule that depends on
 * the window it belongs to. The short overload reads the screen's DPI and hands everything to the
 * long one. That one tests the horizontal DPI before it looks at the window, so at 96 a radio
 * button keeps its rectangle as given too.
 */
#include "settings/windows/scale_rect_for_dpi.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "ui/color_radio_button.h"
#include "ui/fonts.h"

using namespace win;

void ScaleRectForDpi(RECT* out, int left, int top, int right, int bottom, Window* window) {
  ScaleRectForDpi(out, left, top, right, bottom, window, lorvane::ui::ScreenDpiX(),
                  lorvane::ui::ScreenDpiY());
}

void ScaleRectForDpi(RECT* out, int left, int top, int right, int bottom, Window* window, int dpi_x,
                     int dpi_y) {
  if (out == nullptr)
    return;
  if (dpi_x == 96) {
    *out = RECT{left, top, right, bottom};
    return;
  }
  if (window == nullptr) {
    *out = lorvane::settings::ScaleValuesForDpi(left, top, right, bottom, dpi_x, dpi_y);
    return;
  }
  if (dynamic_cast<CColorRadioButton*>(window) == nullptr || window->m_hWnd == nullptr)
    return;
  const std::string caption = window->GetWindowText();
  SIZE extent{};
  if (!caption.empty()) {
    HDC dc = window->GetDC();
    if (dc != nullptr) {
      HFONT font = CreateFontIndirect(&lorvane::ui::DialogFontDescription());
      HGDIOBJ old = SelectObject(dc, font);
      GetTextExtentPoint32(dc, caption, &extent);
      // The old font goes back first: GDI does not delete a font that is still selected into a
      // device context.
      SelectObject(dc, old);
      DeleteObject(font);
      window->ReleaseDC(dc);
    }
  }
  *out =
      lorvane::settings::ScaleRadioRectForDpi(left, top, extent.cx, caption.empty(), dpi_x, dpi_y);
}
