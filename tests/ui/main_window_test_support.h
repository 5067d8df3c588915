// Opens the main window for a test: shown, at its initial place, with no search on this
// machine's real adapters.
#pragma once

#include "app/main/dodudir_dlg.h"

namespace lorvane::test {

// Creates dlg (template 102) as a top-level window, shows it and lets it paint.
void OpenMainWindow(CDODudirDlg& dlg);

}  // namespace lorvane::test
