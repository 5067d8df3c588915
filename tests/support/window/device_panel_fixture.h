// The device panel offscreen for the window tests: the search's entry points are
// stand-ins, reports come from a worker thread as the framework's do, and real input
// reaches rows and header items.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/commctrl.h"
#include "tests/support/camera_fixture.h"
#include "tests/support/window/fake_search.h"
#include "tests/support/window/panel_host.h"
#include "tests/support/window/ui_test_support.h"

namespace lorvane::test {

using namespace std::chrono_literals;

inline const std::string kAddress = "Device address(IPv4)";
inline const std::string kPort = "HTTP Port No.";
inline const std::string kModel = "Model";

class DevicePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CSearchCameraController::SetDefaultSearchFunctions(FakeSearch::Functions());
    host_ = std::make_unique<PanelHost>();
  }
  void TearDown() override { host_.reset(); }

  // Reports from a thread of its own, as the framework's receive thread does.
  void Report(unsi_device_callback callback, const CameraSpec& spec) {
    ASSERT_NE(nullptr, callback);
    FakeSearch::ReportFromThread(callback, {MakeCamera(spec)});
    ProcessEvents(20);
  }
  void Found(const CameraSpec& spec) { Report(FakeSearch::found, spec); }

  void Click(int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(host_->ListWidget(), Qt::LeftButton, mods, host_->RowPoint(row));
    ProcessEvents(20);
  }
  void ClickHeader(int item) {
    QTest::mouseClick(host_->HeaderWidget(), Qt::LeftButton, {}, host_->HeaderPoint(item));
    ProcessEvents(20);
  }
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(host_->ListWidget(), static_cast<Qt::Key>(key), mods);
    ProcessEvents(20);
  }
  std::vector<std::string> Column(int item) {
    std::vector<std::string> texts;
    for (int row = 0; row < static_cast<int>(host_->list().GetRows().size()); ++row)
      texts.push_back(host_->RowTexts(row)[static_cast<std::size_t>(item)]);
    return texts;
  }
  int SortImage(int item) {
    win::HDITEM h;
    h.mask = win::HDI_FORMAT | win::HDI_IMAGE;
    win::Header_GetItem(host_->header(), item, &h);
    return (h.fmt & win::HDF_IMAGE) ? h.iImage : -1;
  }

  std::unique_ptr<PanelHost> host_;
};
}  // namespace lorvane::test
