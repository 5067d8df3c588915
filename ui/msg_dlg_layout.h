// Sizing of the message box from the extent of its text, apart from the window code.
#pragma once

#include "win/types.h"

namespace lorvane::ui {

inline constexpr int kMsgIconError = 100;
inline constexpr int kMsgIconInformation = 101;

struct MsgDlgLayout {
  win::RECT text;    // the text control, in client coordinates
  win::SIZE window;  // the dialog's new size, placed at (0, 0)
  bool has_button = false;
  win::RECT button{};  // the OK button, in client coordinates (when has_button)
  bool centred = false;
};

// text_control: the text control's rectangle in client coordinates as the template places it;
// extent: the message's text extent on one line; kind: the icon kind.
MsgDlgLayout LayoutMsgDlg(const win::RECT& text_control, win::SIZE extent, int kind);

}  // namespace lorvane::ui
