#include "tests/support/window/main_window_fixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/camera_fixture.h"

#include "app/windows/device_view_dlg.h"
#include "app/windows/kpx_device_list_view.h"
#include "tests/support/window/ui_test_support.h"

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

void ReportCameras(CDODudirDlg& dlg, int count) {
  ASSERT_NE(nullptr, FakeSearch::found);
  std::vector<unsi_device> cameras;
  for (int i = 1; i <= count; ++i) {
    CameraSpec spec;
    spec.number = i;
    spec.address[3] = static_cast<std::uint8_t>(100 + i);
    cameras.push_back(MakeCamera(spec));
  }
  FakeSearch::ReportFromThread(FakeSearch::found, cameras);
  auto& list = dlg.GetDevicePanel().GetList();
  for (int i = 0; i < 50 && list.GetRows().size() < static_cast<std::size_t>(count); ++i)
    ProcessEvents(20);
  ASSERT_EQ(static_cast<std::size_t>(count), list.GetRows().size());
}

}  // namespace lorvane::test
