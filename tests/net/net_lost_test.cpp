// The live search's timing rules against lorvane-camsim, on a search clock that runs faster
// than the real one (the program's periods, each passing sooner): the enquiry every 5 s, the
// first expiry check 1 s after the start and then every 5 s, and a camera that falls silent
// reported lost after more than 60 s, with its last content. lorvane-cli's watch test waits
// for the real minute.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "tests/net/search_lab.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST_F(SearchLab, SilentCameraIsLostWithItsLastContentAfterAMinute) {
  const QuickSearchClock quick(10);
  auto camsim = lab().start_camsim(
      1, {"--count", "3", "--select", "1", "--http-port", "8000", "--http-port-step", "1"});
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 4s));
  camsim->signal(SIGUSR2);  // new content first, so "last content" is not the first one
  ASSERT_TRUE(events_.wait_count(EventKind::updated, 1, 7s));
  camsim->signal(SIGUSR1);  // then the first camera falls silent
  const auto silent_since = Clock::now();

  ASSERT_TRUE(events_.wait_count(EventKind::lost, 1, 75s));
  const auto waited = Clock::now() - silent_since;
  // Lost only after more than 60 s without an answer (its last one came at most
  // 5 s before the signal) ...
  EXPECT_GT(waited, quick(54s));
  // ... and at the first expiry check after that: checks come every 5 s (with room for a
  // loaded machine).
  EXPECT_LT(waited, quick(67s) + 500ms);
  // The enquiry went out at the start and then every 5 s, through the whole minute.
  const auto enquiries = camsim->log_of("enquiry");
  ASSERT_GE(enquiries.size(), 12u);
  const auto at = [&](std::size_t i) { return enquiries[i]["unix_ms"].get<std::int64_t>(); };
  for (std::size_t i = 1; i < enquiries.size(); ++i) {
    EXPECT_GE(at(i) - at(i - 1), quick(4900ms).count()) << "enquiry " << i;
    EXPECT_LE(at(i) - at(i - 1), quick(5300ms).count() + 100) << "enquiry " << i;
  }
  const auto mean_gap = (at(enquiries.size() - 1) - at(0)) / std::int64_t(enquiries.size() - 1);
  EXPECT_LE(mean_gap, quick(5300ms).count());
  const auto lost = events_.of(EventKind::lost);
  ASSERT_EQ(1u, lost.size());
  EXPECT_EQ("02-4c-56-00-00-01", lost[0].mac);
  EXPECT_EQ("1.0.0-r1", lost[0].version);
  EXPECT_EQ(8000, lost[0].http_port);
  EXPECT_EQ("192.168.0.100", lost[0].address);
  EXPECT_EQ("10.77.1.1", lost[0].nic);
  // The other two kept answering and stay.
  EXPECT_EQ(3u, events_.count(EventKind::found));
  // found x3, updated x1, lost x1: one changed each (it follows the lost report).
  EXPECT_TRUE(events_.wait_count(EventKind::changed, 5, 2s));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(5u, events_.count(EventKind::changed));
}

// With the host's clock two minutes ahead every camera is silent too long the moment it
// answers: each expiry check reports it lost and each enquiry finds it again. So the lost
// reports show when the checks come (the first 1 s after the start, then every 5 s) and
// the found reports when the enquiries go (at the start, then every 5 s). A clock only
// twice as fast keeps the room for a loaded machine small beside the periods.
TEST_F(SearchLab, ExpiryChecksComeOneSecondAfterTheStartThenEveryFiveSeconds) {
  const QuickSearchClock quick(2);
  auto camsim = lab().start_camsim(1, {"--count", "1"});
  unsi::local_async_host host([] { return unsi::system_clock_seconds() + 120; });
  const auto started = Clock::now();
  ASSERT_EQ(0, events_.start(host, every_adapter_));
  const bool three_rounds = events_.wait_count(EventKind::lost, 3, quick(13s) + 2s);
  host.stop_search();
  ASSERT_TRUE(three_rounds);
  const auto found = events_.of(EventKind::found);
  const auto lost = events_.of(EventKind::lost);
  ASSERT_GE(found.size(), 3u);
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  };
  // Found at once, lost at the first check one second later.
  EXPECT_LT(ms(found[0].when - started), 200);
  EXPECT_GE(ms(lost[0].when - started), quick(1000ms).count() - 10);
  EXPECT_LT(ms(lost[0].when - started), quick(1000ms).count() + 250);
  for (std::size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE("round " + std::to_string(i));
    // Checks every 5 s, enquiries every 5 s: each found again one check before its loss.
    EXPECT_GE(ms(lost[i].when - lost[i - 1].when), quick(4900ms).count());
    EXPECT_LE(ms(lost[i].when - lost[i - 1].when), quick(5000ms).count() + 250);
    EXPECT_GE(ms(found[i].when - found[i - 1].when), quick(4900ms).count());
    EXPECT_LE(ms(found[i].when - found[i - 1].when), quick(5000ms).count() + 250);
    EXPECT_LT(found[i].when, lost[i].when);
  }
}

}  // namespace
}  // namespace lorvane::test
