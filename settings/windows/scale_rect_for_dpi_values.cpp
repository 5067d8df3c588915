/*
 * Does the arithmetic of the conversion, with one rounding helper behind both the plain and the
 * radio button rectangle.
 */
#include <cstdlib>

#include "settings/windows/scale_rect_for_dpi.h"

namespace lorvane::settings {

namespace {

constexpr int kBaseDpi = 96;

int Scale(int v, int dpi) {
  if (dpi <= 0)
    return v;
  // Half the DPI is added so that the division rounds to nearest: 100 at 144 DPI gives (9600 + 72)
  // / 144 = 67. Working on the magnitude makes -100 give -67.
  const int magnitude = (std::abs(v) * kBaseDpi + dpi / 2) / dpi;
  return v < 0 ? -magnitude : magnitude;
}

}  // namespace

win::RECT ScaleValuesForDpi(int left, int top, int right, int bottom, int dpi_x, int dpi_y) {
  if (dpi_x == kBaseDpi)
    return win::RECT{left, top, right, bottom};
  return win::RECT{Scale(left, dpi_x), Scale(top, dpi_y), Scale(right, dpi_x),
                   Scale(bottom, dpi_y)};
}

win::RECT ScaleRadioRectForDpi(int left, int top, int caption_width, bool caption_empty, int dpi_x,
                               int dpi_y) {
  const int l = Scale(left, dpi_x);
  const int t = Scale(top, dpi_y);
  return win::RECT{l, t, caption_empty ? l + 21 : l + caption_width + 28, t + 20};
}

}  // namespace lorvane::settings
