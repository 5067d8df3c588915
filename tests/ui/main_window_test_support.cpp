#include "tests/ui/main_window_test_support.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_test_support.h"

namespace lorvane::test {
namespace {

int StartNothing(const unsi_address*, unsi_device_callback, void*, unsi_device_callback, void*,
                 unsi_device_callback, void*, unsi_changed_callback, void*) {
  return 0;
}
int StopNothing() {
  return 0;
}

}  // namespace

CSearchCameraController::SearchFunctions NoSearch() {
  return {&StartNothing, &StopNothing};
}

std::unique_ptr<CDODudirDlg> OpenMainWindow(CSearchCameraController::SearchFunctions search) {
  // The panel's controller takes the entry points when it is made, with the main window.
  CSearchCameraController::SetDefaultSearchFunctions(search);
  auto dlg = std::make_unique<CDODudirDlg>();
  EXPECT_TRUE(dlg->Create(CDODudirDlg::kTemplate, nullptr));
  dlg->ShowWindow(win::SW_SHOW);
  ProcessEvents(20);
  return dlg;
}

}  // namespace lorvane::test
