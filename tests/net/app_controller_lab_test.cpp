// The search controller with the real live search against 1,000 cameras, without windows:
// a thread of the test plays the panel's thread. Stopping must return promptly whether the
// receive thread is inside a delivery (waiting for room in a full queue) or not.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/device_messages.h"
#include "app/search_camera_controller.h"
#include "tests/support/netns_lab.h"
#include "tests/support/process_threads.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST_F(NetnsLab, StoppingWhileAThousandCamerasAnswerNeverWaitsForThePanel) {
  auto camsim = lab().start_camsim(1, {"--count", "1000", "--quiet"});
  {
    // Warm-up: helpers that start with a process's first threads (a sanitizer's) are
    // not the search's.
    CSearchCameraController warm_up;
    warm_up.Start([] { return true; });
    warm_up.Stop();
  }
  const int baseline = baseline_thread_count();
  int caught = 0;
  for (int run = 0; run < 20; ++run) {
    // Odd runs: nobody delivers and the queue is small, so the receive thread is caught
    // waiting inside a delivery. Even runs: a panel thread delivers all the time.
    const bool catch_worker = run % 2 == 1;
    CSearchCameraController controller;
    controller.SetQueueLimit(catch_worker ? 16 : CSearchCameraController::kDefaultQueueLimit);
    std::atomic<bool> panel_open{true};
    std::atomic<std::size_t> found{0};
    ASSERT_EQ(0, controller.Start([] { return true; }));
    std::thread panel;
    if (!catch_worker) {
      panel = std::thread([&] {
        while (panel_open) {
          controller.DeliverWaiting(
              [&](unsigned message, std::shared_ptr<CDeviceEntry>&) {
                found += message == WM_DEVICE_FOUND;
              },
              256);
          std::this_thread::sleep_for(1ms);
        }
      });
    }
    const auto deadline = Clock::now() + 5s;
    while (Clock::now() < deadline &&
           (catch_worker ? controller.GetCounters().full_waits == 0 : found < 200))
      std::this_thread::sleep_for(5ms);

    const auto begin = Clock::now();
    EXPECT_EQ(0, controller.Stop());
    EXPECT_LT(Clock::now() - begin, 6s) << "run " << run;
    panel_open = false;
    if (panel.joinable())
      panel.join();
    const auto counters = controller.GetCounters();
    caught += counters.waits_released_by_stop > 0;
    if (catch_worker)
      EXPECT_EQ(1u, counters.waits_released_by_stop) << "run " << run;
    else
      EXPECT_GE(found.load(), 200u) << "run " << run;
    EXPECT_EQ(baseline, settled_thread_count(baseline))
        << "run " << run << ": " << process_thread_list();
  }
  EXPECT_EQ(10, caught);
}

}  // namespace
}  // namespace lorvane::test
