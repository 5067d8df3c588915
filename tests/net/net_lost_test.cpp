// A camera that falls silent is reported lost after a minute, with its last
// content. Slow on purpose: it waits for the real expiry.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "tests/net/search_lab.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

TEST_F(SearchLab, SilentCameraIsLostWithItsLastContentAfterAMinute) {
  auto camsim = lab().start_camsim(
      1, {"--count", "3", "--select", "1", "--http-port", "8000", "--http-port-step", "1"});
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 4s));
  camsim->signal(SIGUSR2);  // new content first, so "last content" is not the first one
  ASSERT_TRUE(events_.wait_count(EventKind::updated, 1, 7s));
  camsim->signal(SIGUSR1);  // then the first camera falls silent
  const auto silent_since = std::chrono::steady_clock::now();

  ASSERT_TRUE(events_.wait_count(EventKind::lost, 1, 75s));
  const auto waited = std::chrono::steady_clock::now() - silent_since;
  // Lost only after more than 60 s without an answer (its last one came at most
  // 5 s before the signal).
  EXPECT_GT(waited, 54s);
  // ... and at the first expiry check after that: checks come every 5 s.
  EXPECT_LT(waited, 67s);
  // The enquiry went out at the start and then every 5 s, through the whole minute.
  const auto enquiries = camsim->log_of("enquiry");
  ASSERT_GE(enquiries.size(), 12u);
  for (std::size_t i = 1; i < enquiries.size(); ++i) {
    const auto gap =
        enquiries[i]["unix_ms"].get<std::int64_t>() - enquiries[i - 1]["unix_ms"].get<std::int64_t>();
    EXPECT_GE(gap, 4900) << "enquiry " << i;
    EXPECT_LE(gap, 5300) << "enquiry " << i;
  }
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

}  // namespace
}  // namespace lorvane::test
