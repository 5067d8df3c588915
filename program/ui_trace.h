// A test seam for driving the real program on an X server: with LORVANE_UI_TRACE=1 in the
// environment, the program writes the status text and the texts put into its static and edit
// controls to standard error, one line each ("lorvane: status: 25 entries",
// "lorvane: text 1100: Setting is OK."), so that a test reads what the window shows without
// reading pixels. Password edits are never written. Off (and without cost) otherwise.
#pragma once

#include <string>

namespace lorvane::program {

bool UiTraceEnabled();
// Installs the control-text trace when it is enabled.
void InstallUiTrace();
void TraceStatusText(const std::string& text);

}  // namespace lorvane::program
