// A window's widget made and unmade.
#pragma once

namespace win::detail {

struct Core;
class WindowWidget;

// Makes the hidden widget of a new window: a child's inside its parent's widget (parent), at
// the bottom of its siblings; a top-level window's frameless (a popup for a menu window).
void CreateWidget(Core* c, Core* parent);
// Stops the window's timers and its hover timer.
void StopWidgetTimers(Core* c);
// Lets the window's picture go.
void DropSurface(Core* c);
// Hides the widget of a destroyed window and deletes it once Qt is done with it.
void DisposeWidget(WindowWidget* widget);

}  // namespace win::detail
