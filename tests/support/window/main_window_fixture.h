// Opens the main window for a test: shown, at its initial place, and never searching on this
// machine's real adapters (the search's entry points are stand-ins before the window exists).
#pragma once

#include <memory>

#include "app/search_camera_controller.h"
#include "program/dodudir_dlg.h"
#include "tests/support/window/fake_search.h"

namespace lorvane::test {

// Entry points that start and stop nothing.
CSearchCameraController::SearchFunctions NoSearch();

// Reports cameras 1..count (addresses x.x.x.101 up) through FakeSearch from a worker thread,
// as the framework's receive thread does, and waits until dlg's list shows them.
void ReportCameras(CDODudirDlg& dlg, int count);

// Puts search in place of the framework's entry points, then creates the main window (template
// 102) as a top-level window, shows it and lets it paint.
std::unique_ptr<CDODudirDlg> OpenMainWindow(
    CSearchCameraController::SearchFunctions search = NoSearch());

}  // namespace lorvane::test
