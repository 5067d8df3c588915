// What a window tells the desktop through its widget: the title and icon a task list shows,
// the minimised and maximised states, and the desktop's own move and resize.
#pragma once

#include "win/types.h"

namespace win::detail {

struct Core;

// The window's text as the desktop's title (top-level windows with a widget only).
void ShowTitle(const Core* c);
// The icon's picture as the desktop's icon of the window (top-level windows with a widget).
void ShowIcon(const Core* c, HICON icon);
// Sets or clears the widget's minimised / maximised state.
void SetWidgetMinimised(Core* c, bool minimised);
void SetWidgetMaximised(Core* c, bool maximised);
// Whether the desktop can move or resize the window itself (a shown native window).
bool CanAskDesktopToMove(const Core* c);
// The desktop moves the window with the mouse; false when it refused.
bool AskDesktopToMove(Core* c);
// The desktop resizes the window from the WMSZ_* edge or corner, no smaller than min_track.
bool AskDesktopToResize(Core* c, int wmsz, POINT min_track);

}  // namespace win::detail
