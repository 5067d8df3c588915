// The controller's delivery and stop without a framework or a window: the framework's
// entry points and the panel's thread are stand-ins, the callbacks run on real threads.
#include "app/search_camera_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/device_messages.h"
#include "tests/support/camera_fixture.h"

namespace {

using namespace std::chrono_literals;
using lorvane::test::MacOf;
using lorvane::test::MakeCamera;
using lorvane::test::NumberedCamera;

// The framework stand-in: remembers the callbacks; "stop" joins the worker thread the
// test made, as the framework joins its own.
struct FakeSearch {
  static inline int start_result = 0;
  static inline int starts = 0;
  static inline int stops = 0;
  static inline unsi_device_callback found = nullptr;
  static inline unsi_device_callback updated = nullptr;
  static inline unsi_device_callback lost = nullptr;
  static inline void* user = nullptr;
  static inline unsi_address scope{};
  static inline std::thread* worker = nullptr;

  static int Start(const unsi_address* nic, unsi_device_callback f, void* fu,
                   unsi_device_callback u, void*, unsi_device_callback l, void*,
                   unsi_changed_callback, void*) {
    ++starts;
    scope = *nic;
    found = f;
    updated = u;
    lost = l;
    user = fu;
    return start_result;
  }
  static int Stop() {
    ++stops;
    if (worker && worker->joinable())
      worker->join();
    return 0;
  }
  static void Reset() {
    start_result = 0;
    starts = stops = 0;
    worker = nullptr;
  }
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeSearch::Reset(); }

  CSearchCameraController::SearchFunctions fake_{&FakeSearch::Start, &FakeSearch::Stop};
  std::atomic<int> wakes_{0};
  CSearchCameraController::Wake wake_ = [this] {
    ++wakes_;
    return true;
  };

  static void Report(unsi_device_callback callback, int number) {
    const unsi_device d = MakeCamera(NumberedCamera(number));
    callback(&d, FakeSearch::user);
  }

  struct Seen {
    unsigned message;
    std::string mac;
  };
  std::vector<Seen> seen_;
  CSearchCameraController::Handle record_ = [this](unsigned message,
                                                   std::shared_ptr<CDeviceEntry>& entry) {
    seen_.push_back({message, entry->GetMacText()});
  };
};

TEST_F(ControllerTest, StartsOnEveryAdapterAndDeliversInOrderWithOneWakePerBatch) {
  CSearchCameraController controller(fake_);
  ASSERT_EQ(0, controller.Start(wake_));
  EXPECT_EQ(1, FakeSearch::scope.family);
  for (std::uint8_t byte : FakeSearch::scope.bytes)
    EXPECT_EQ(0, byte);

  Report(FakeSearch::found, 1);
  Report(FakeSearch::found, 2);
  Report(FakeSearch::updated, 1);
  Report(FakeSearch::lost, 2);
  EXPECT_EQ(1, wakes_.load());  // one posted wake for the whole batch

  EXPECT_FALSE(controller.DeliverWaiting(record_, 100));
  ASSERT_EQ(4u, seen_.size());
  const std::vector<unsigned> messages = {WM_DEVICE_FOUND, WM_DEVICE_FOUND, WM_DEVICE_UPDATED,
                                          WM_DEVICE_LOST};
  for (std::size_t i = 0; i < seen_.size(); ++i)
    EXPECT_EQ(messages[i], seen_[i].message);
  EXPECT_EQ(MacOf(2), seen_[3].mac);

  // An empty queue asks for a new wake with the next event.
  Report(FakeSearch::found, 3);
  EXPECT_EQ(2, wakes_.load());
}

TEST_F(ControllerTest, DeliveryIsSlicedAndNeverReentered) {
  CSearchCameraController controller(fake_);
  ASSERT_EQ(0, controller.Start(wake_));
  for (int i = 1; i <= 5; ++i)
    Report(FakeSearch::found, i);
  // A handler that runs a nested loop (a message box) must not let later events
  // overtake the one it handles.
  bool nested_result = true;
  CSearchCameraController::Handle nested = [&](unsigned m, std::shared_ptr<CDeviceEntry>& e) {
    if (seen_.empty())
      nested_result = controller.DeliverWaiting(record_, 100);
    record_(m, e);
  };
  EXPECT_TRUE(controller.DeliverWaiting(nested, 2));  // more wait
  EXPECT_FALSE(nested_result);
  EXPECT_EQ(2u, seen_.size());
  EXPECT_EQ(1, wakes_.load());  // the caller wakes itself again, not the workers
  EXPECT_FALSE(controller.DeliverWaiting(record_, 10));
  ASSERT_EQ(5u, seen_.size());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(MacOf(i + 1), seen_[static_cast<std::size_t>(i)].mac);
}

TEST_F(ControllerTest, TheEntryIsACopyOfTheCallbackRecord) {
  CSearchCameraController controller(fake_);
  ASSERT_EQ(0, controller.Start(wake_));
  unsi_device d = MakeCamera(NumberedCamera(9));
  FakeSearch::found(&d, FakeSearch::user);
  std::memset(&d, 0xff, sizeof d);  // the record is gone after the callback
  std::string model;
  controller.DeliverWaiting(
      [&](unsigned, std::shared_ptr<CDeviceEntry>& e) { model = e->GetModel(); }, 1);
  EXPECT_EQ("VX-100", model);
}

// Regression guard for the deadlock the synchronous delivery invites: a worker waits
// inside a delivery (here: for room in a full queue) while the panel's thread, which
// alone could make room, is the one that stops the search and joins that worker.
TEST_F(ControllerTest, StopReleasesAWorkerCaughtInsideADelivery) {
  CSearchCameraController controller(fake_);
  controller.SetQueueLimit(2);
  ASSERT_EQ(0, controller.Start(wake_));
  std::promise<void> third_reported;
  std::thread worker([&] {
    for (int i = 1; i <= 10; ++i)
      Report(FakeSearch::found, i);
    third_reported.set_value();
  });
  FakeSearch::worker = &worker;
  // The panel's thread never delivers; wait until the worker is stuck on the third.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (controller.GetCounters().full_waits == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_EQ(1u, controller.GetCounters().full_waits);

  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(0, controller.Stop());  // joins the worker through the stand-in
  EXPECT_LT(std::chrono::steady_clock::now() - before, 3s) << "the stop waits for no delivery";
  EXPECT_EQ(1, FakeSearch::stops);
  EXPECT_FALSE(worker.joinable());
  const auto counters = controller.GetCounters();
  EXPECT_EQ(1u, counters.waits_released_by_stop);
  EXPECT_EQ(2u, counters.queued);
  EXPECT_EQ(10u, counters.dropped);  // two waiting, the caught one, seven after it
  // Nothing is delivered after stopping.
  EXPECT_FALSE(controller.DeliverWaiting(record_, 100));
  EXPECT_TRUE(seen_.empty());
}

TEST_F(ControllerTest, AFullQueueMakesRoomAsThePanelDelivers) {
  CSearchCameraController controller(fake_);
  controller.SetQueueLimit(3);
  ASSERT_EQ(0, controller.Start([this] {
    ++wakes_;
    return true;
  }));
  constexpr int kEvents = 500;
  std::thread worker([&] {
    for (int i = 1; i <= kEvents; ++i)
      Report(FakeSearch::found, i);
  });
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (seen_.size() < kEvents && std::chrono::steady_clock::now() < deadline) {
    controller.DeliverWaiting(record_, 1);
    EXPECT_LE(controller.WaitingCount(), 3u);
  }
  worker.join();
  ASSERT_EQ(static_cast<std::size_t>(kEvents), seen_.size());
  for (int i = 0; i < kEvents; ++i)
    ASSERT_EQ(MacOf(i + 1), seen_[static_cast<std::size_t>(i)].mac);
  EXPECT_EQ(0u, controller.GetCounters().dropped);
}

TEST_F(ControllerTest, AGonePanelLosesTheEventsWithoutBlockingTheWorkers) {
  CSearchCameraController controller(fake_);
  controller.SetQueueLimit(1);
  ASSERT_EQ(0, controller.Start([] { return false; }));
  for (int i = 1; i <= 5; ++i)
    Report(FakeSearch::found, i);  // would wait on the second if the first stayed
  EXPECT_EQ(0u, controller.WaitingCount());
  EXPECT_EQ(5u, controller.GetCounters().dropped);
}

TEST_F(ControllerTest, EventsAfterStopAreDroppedAndAForeignSearchIsNotStopped) {
  {
    CSearchCameraController controller(fake_);
    ASSERT_EQ(0, controller.Start(wake_));
    controller.Stop();
    Report(FakeSearch::found, 1);
    EXPECT_EQ(0, wakes_.load());
    EXPECT_EQ(1u, controller.GetCounters().dropped);
    controller.Stop();  // a second stop has no effect
    EXPECT_EQ(1, FakeSearch::stops);
  }
  EXPECT_EQ(1, FakeSearch::stops);  // nor does the destructor after a stop

  FakeSearch::start_result = 405;  // somebody else's search runs
  {
    CSearchCameraController controller(fake_);
    EXPECT_EQ(405, controller.Start(wake_));
  }
  EXPECT_EQ(1, FakeSearch::stops);
}

}  // namespace
