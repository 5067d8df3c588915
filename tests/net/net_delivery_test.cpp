// The live search's delivery against lorvane-camsim: a full-speed burst is
// listed whole after the first enquiry, and stopping returns promptly while a
// callback is caught waiting for the stopping thread through a hand-off that
// the stopping thread gives up first (as the window's abandonable send does).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/net/search_lab.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A synchronous hand-off from the search's threads to the test's thread, which
// the test's thread can give up: then every waiting and later send returns at once.
class Handoff {
 public:
  void send() {
    std::unique_lock guard(lock_);
    ++active_;
    ++sent_;
    wake_.notify_all();
    const std::uint64_t mine = sent_;
    wake_.wait(guard, [&] { return abandoned_ || taken_ >= mine; });
    --active_;
  }
  // Waits until a send is blocked; then takes it. False after timeout.
  bool take_one(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    if (!wake_.wait_for(guard, timeout, [&] { return sent_ > taken_; }))
      return false;
    ++taken_;
    wake_.notify_all();
    return true;
  }
  bool wait_blocked(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    return wake_.wait_for(guard, timeout, [&] { return sent_ > taken_; });
  }
  void abandon() {
    std::lock_guard guard(lock_);
    abandoned_ = true;
    wake_.notify_all();
  }
  int active() {
    std::lock_guard guard(lock_);
    return active_;
  }
  std::uint64_t sent() {
    std::lock_guard guard(lock_);
    return sent_;
  }

 private:
  std::mutex lock_;
  std::condition_variable wake_;
  std::uint64_t sent_ = 0;
  std::uint64_t taken_ = 0;
  int active_ = 0;
  bool abandoned_ = false;
};

void handed_off(const unsi_device*, void* user) {
  static_cast<Handoff*>(user)->send();
}

void counted(const unsi_device*, void* user) {
  static_cast<std::atomic<int>*>(user)->fetch_add(1);
}

TEST_F(SearchLab, StopReturnsPromptlyWhileACallbackWaitsForTheStoppingThread) {
  // Between the abandon and the stop the delivery runs free: the burst is large
  // enough that it cannot deliver the whole backlog in that moment.
  constexpr unsigned kCameras = 5000;
  auto camsim = lab().start_camsim(1, {"--count", std::to_string(kCameras), "--quiet"});
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE(run);
    Handoff handoff;
    ASSERT_EQ(0, unsi_start_search(&every_adapter_, handed_off, &handoff, handed_off, &handoff,
                                   handed_off, &handoff, nullptr, nullptr));
    // Take a few events, then stop while the next one is caught inside its
    // delivery, blocked on this thread.
    for (int i = 0; i < run % 4; ++i)
      ASSERT_TRUE(handoff.take_one(5s));
    ASSERT_TRUE(handoff.wait_blocked(5s)) << "a callback waits for this thread";
    const auto begin = Clock::now();
    handoff.abandon();
    EXPECT_EQ(0, unsi_stop_search());
    EXPECT_LT(Clock::now() - begin, 2s) << "the queued backlog is not delivered";
    EXPECT_EQ(0, handoff.active()) << "no callback runs after the stop";
    const auto sent = handoff.sent();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(sent, handoff.sent()) << "nor starts";
    EXPECT_LT(sent, kCameras + run % 4) << "stopped in the middle of the burst";
  }
}

TEST_F(SearchLab, AFullSpeedBurstIsListedWholeAfterTheFirstEnquiry) {
#if defined(__SANITIZE_THREAD__)
  // Several times slower under ThreadSanitizer, the reader falls behind a burst
  // that overflows the socket's buffer (about 4,000 replies): a speed matter,
  // which the plain build checks; the delivery's threading is checked above.
  GTEST_SKIP() << "not a ThreadSanitizer matter";
#endif
  constexpr int kCameras = 5000;
  auto camsim = lab().start_camsim(1, {"--count", std::to_string(kCameras), "--quiet"});
  std::atomic<int> found{0};
  ASSERT_EQ(0, unsi_start_search(&every_adapter_, counted, &found, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr));
  // Before the second enquiry, 5 s after the first.
  const auto end = Clock::now() + 4500ms;
  while (found < kCameras && Clock::now() < end)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(1u, camsim->log_of("enquiry").size());
  EXPECT_EQ(kCameras, found.load());
  EXPECT_EQ(0, unsi_stop_search());
}

}  // namespace
}  // namespace lorvane::test
