#include "ui/button_logic.h"

#include "win/constants.h"
#include "ui/skin.h"

namespace lorvane::ui {

TextButtonLook SelectTextButtonLook(win::UINT item_state, bool mouse_inside, bool hover) {
  const bool disabled = (item_state & win::ODS_DISABLED) != 0;
  const bool focus = (item_state & win::ODS_FOCUS) != 0;
  const bool selected = (item_state & win::ODS_SELECTED) != 0;
  if (disabled)
    return {4, false, skin::kTextDisabled, 0};
  if (!mouse_inside && !focus && !hover)
    return {1, false, skin::kButtonText, 0};
  if (focus && hover && mouse_inside && selected)
    return {2, true, skin::kButtonTextHot, 1};
  // Also reached when a selected button has lost the mouse: the pressed face needs focus, hover
  // and mouse together.
  if (focus && hover)
    return {3, true, skin::kButtonTextHot, 0};
  if (mouse_inside && !focus && hover)
    return {3, false, skin::kButtonTextHot, 0};
  if (mouse_inside && !focus)
    return {1, false, skin::kButtonText, 0};
  return {1, true, skin::kButtonText, 0};
}

int CheckBoxImage(bool indeterminate, bool checked, bool enabled) {
  if (indeterminate)
    return enabled ? 4 : 5;
  if (checked)
    return enabled ? 0 : 2;
  return enabled ? 1 : 3;
}

int RadioButtonImage(bool checked, bool enabled) {
  if (checked)
    return enabled ? 0 : 2;
  return enabled ? 1 : 3;
}

std::size_t DisabledEditVisibleChars(int client_width, std::size_t length) {
  constexpr int kCharWidth = 6;
  // Must precede the cast below, which would turn -1 into a huge width.
  if (client_width < 0)
    return 0;
  // Width 50 with 10 characters: 50 < 60, so 8 are shown; width 60 shows all 10.
  if (static_cast<std::size_t>(client_width) < kCharWidth * length) {
    return static_cast<std::size_t>(client_width / kCharWidth);
  }
  return length;
}

}  // namespace lorvane::ui
