/*
 * Derives the text box from the message extent, the window from the text box and the button from
 * the window, in that order.
 */
#include "ui/msg_dlg_layout.h"

namespace lorvane::ui {

MsgDlgLayout LayoutMsgDlg(const win::RECT& text_control, win::SIZE extent, int kind) {
  constexpr int kWrapWidth = 300;
  MsgDlgLayout out{};
  int width = extent.cx;
  // A 200 x 16 extent gives a box 200 x 66; 700 x 16 wraps to 700 / 300 + 1 = 3 lines and gives
  // 300 x 82. Exactly 300 does not wrap.
  int height = 2 * extent.cy + 34;
  if (extent.cx > kWrapWidth) {
    // Wrapped at 300 pixels; the extra line takes what word breaks push further down.
    width = kWrapWidth;
    height = extent.cy * (extent.cx / kWrapWidth + 1) + 34;
  }
  const int left = text_control.left - 10;
  const int top = text_control.top - 10;
  out.text = win::RECT{left, top, left + width, top + height};
  out.window = win::SIZE{out.text.right + 34, out.text.bottom + 75};
  if (kind == kMsgIconError || kind == kMsgIconInformation) {
    out.has_button = true;
    // Half the button's width of 80 centres it. Its top equals the text box's bottom, which leaves
    // 49 pixels below it.
    const int x = out.window.cx / 2 - 40;
    const int y = out.window.cy - 75;
    out.button = win::RECT{x, y, x + 80, y + 26};
    out.centred = true;
  }
  return out;
}

}  // namespace lorvane::ui
