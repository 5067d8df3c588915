// A window's widget shown, hidden, raised, activated, and open or closed to the keyboard.
#pragma once

namespace win::detail {

struct Core;

// Whether the window has a widget on screen (shown, and its parents too).
bool WidgetShown(const Core* c);
// Whether the widget itself was hidden (or never shown).
bool WidgetHidden(const Core* c);
void ShowWidget(Core* c);
void HideWidget(Core* c);
void RaiseWidget(Core* c);
// The widget's window becomes the active one.
void ActivateWidget(Core* c);
// A disabled window takes no keyboard focus (neither by Tab nor by a click); had_focus: the
// window or one of its children has the focus now, which it loses. Enabling gives the focus
// policy back.
void RefuseWidgetFocus(Core* c, bool had_focus);
void AllowWidgetFocus(Core* c);

}  // namespace win::detail
