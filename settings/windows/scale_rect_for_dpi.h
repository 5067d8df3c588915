// Converts coordinates measured on the current screen to 96-DPI units. Radio buttons get a
// width of their own: the box and their caption.
#pragma once

#include "win/types.h"

namespace win {
class Window;
}

namespace lorvane::settings {

// Without a window: each coordinate v becomes sign(v) * ((|v| * 96 + dpi / 2) / dpi), with the
// horizontal DPI for left and right and the vertical DPI for top and bottom. A horizontal DPI
// of 96 leaves the rectangle unchanged.
win::RECT ScaleValuesForDpi(int left, int top, int right, int bottom, int dpi_x, int dpi_y);

// A radio button's rectangle: left and top converted; 20 high; 21 wide without a caption,
// else the caption's width + 28.
win::RECT ScaleRadioRectForDpi(int left, int top, int caption_width, bool caption_empty, int dpi_x,
                               int dpi_y);

}  // namespace lorvane::settings

// With the screen's DPI. window: none converts the values; a CColorRadioButton gets the radio
// rule, its caption measured in its own device context with the dialog font; any other
// window leaves *out unchanged.
void ScaleRectForDpi(win::RECT* out, int left, int top, int right, int bottom,
                     win::Window* window = nullptr);
// The same with given DPI values.
void ScaleRectForDpi(win::RECT* out, int left, int top, int right, int bottom, win::Window* window,
                     int dpi_x, int dpi_y);
