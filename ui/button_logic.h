// Decisions of the owner-drawn buttons and the skinned edit, apart from their painting: which
// face and colour a push button shows, which box image a check or radio box shows, how many
// characters a narrow disabled edit shows.
#pragma once

#include <cstddef>

#include "win/types.h"

namespace lorvane::ui {

struct TextButtonLook {
  int face = 1;             // 1 normal, 2 pressed, 3 hot, 4 disabled
  bool focus_rect = false;  // standard focus rectangle on the client rectangle
  win::COLORREF text = 0;   // caption colour
  int text_shift = 0;       // caption moved down by this many pixels
};

// item_state: the ODS_ bits of the draw request.
TextButtonLook SelectTextButtonLook(win::UINT item_state, bool mouse_inside, bool hover);

// Image-list index of a check box: 0 checked, 1 unchecked, 2/3 the same disabled,
// 4/5 indeterminate enabled/disabled.
int CheckBoxImage(bool indeterminate, bool checked, bool enabled);
// Image-list index of a radio button: 0 checked, 1 unchecked, 2/3 the same disabled.
int RadioButtonImage(bool checked, bool enabled);

// Characters a right-aligned disabled edit shows: as many as fit at 6 pixels each when the
// whole text would not, else the whole text.
std::size_t DisabledEditVisibleChars(int client_width, std::size_t length);

}  // namespace lorvane::ui
