// The live search follows the machine's adapters while it runs, over real UDP against
// lorvane-camsim: an address added after the start is searched, a changed address is
// searched anew and the cameras' NIC address follows it, a removed one is let go, and
// a hundred such changes in a row leave no thread, socket or descriptor behind. The
// search's cycle is shortened to 100 ms here so that a hundred changes take seconds;
// tests/tools/cli_adapters_test.cpp checks the real 5 s cycle through lorvane-cli.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "discovery/vexo/discover_thread.h"
#include "tests/net/search_lab.h"
#include "tests/support/process_fds.h"
#include "tests/support/process_threads.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

// Runs ip(8) in the pc namespace (a child starts in its parent thread's namespace).
void ip(const std::string& args) {
  ASSERT_EQ(0, std::system(("ip " + args + " 2>/dev/null").c_str())) << "ip " << args;
}

class AdapterChangesLab : public SearchLab {
 protected:
  void SetUp() override {
    unsi_vexo::search_cycle_ms = 100;
    SearchLab::SetUp();
  }
  void TearDown() override {
    SearchLab::TearDown();
    unsi_vexo::search_cycle_ms = unsi_vexo::resend_period_ms;
  }

  // The NIC address of the latest event of each camera.
  static std::map<std::string, std::string> nic_by_camera(const std::vector<SearchEvent>& events) {
    std::map<std::string, std::string> out;
    for (const auto& e : events) {
      if (e.kind != EventKind::changed)
        out[e.mac] = e.nic;
    }
    return out;
  }
  bool wait_all_through(const std::string& nic, std::chrono::milliseconds limit) {
    return events_.wait(
        [&](const std::vector<SearchEvent>& events) {
          const auto nics = nic_by_camera(events);
          if (nics.size() != 3)
            return false;
          for (const auto& [mac, n] : nics) {
            if (n != nic)
              return false;
          }
          return true;
        },
        limit);
  }
  static std::vector<unsi_adapter_counters> counters() {
    std::vector<unsi_adapter_counters> out(16);
    const int n = unsi_get_search_counters(out.data(), 16, nullptr);
    out.resize(static_cast<std::size_t>(std::min(n, 16)));
    return out;
  }
};

TEST_F(AdapterChangesLab, AddedChangedAndRemovedAddressesAreFollowedAndLeaveNothingBehind) {
  auto camsim = lab().start_camsim(1, {"--count", "3", "--quiet"});
  // A warm-up search, so that what the first one creates for good is in the baseline.
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 4s));
  ASSERT_EQ(0, unsi_stop_search());
  events_.clear();
  const int threads = baseline_thread_count();
  const int descriptors = process_fd_count();
  const int sockets = process_fd_count(true);

  // Started while the adapter has no address: nothing to search through.
  ip("addr flush dev lvpc1");
  ASSERT_EQ(0, events_.start(every_adapter_));
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(0u, events_.count(EventKind::found));
  EXPECT_EQ(sockets, process_fd_count(true));

  // The address arrives: its cameras are found through it.
  ip("addr add 10.77.1.1/24 dev lvpc1");
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 3s));
  EXPECT_TRUE(wait_all_through("10.77.1.1", 1s));
  EXPECT_EQ(sockets + 1, process_fd_count(true));

  // The address changes: the cameras answer through the new one, and say so.
  ip("addr del 10.77.1.1/24 dev lvpc1");
  ip("addr add 10.77.1.9/24 dev lvpc1");
  EXPECT_TRUE(wait_all_through("10.77.1.9", 3s)) << "NIC address not taken over";
  EXPECT_EQ(3u, events_.count(EventKind::updated));
  EXPECT_EQ(3u, events_.count(EventKind::found));

  // The address goes: its socket is closed and nothing more is sent through it.
  ip("addr flush dev lvpc1");
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(sockets, process_fd_count(true));
  const auto before = counters();
  std::this_thread::sleep_for(500ms);
  const auto after = counters();
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(0, after[i].open) << after[i].adapter;
    EXPECT_EQ(before[i].enquiries_sent, after[i].enquiries_sent) << "sent through a gone address";
  }

  // A hundred changes in a row, each seen by at least one cycle.
  const char* steps[] = {"addr add 10.77.1.1/24 dev lvpc1", "addr del 10.77.1.1/24 dev lvpc1",
                         "addr add 10.77.1.9/24 dev lvpc1", "addr flush dev lvpc1"};
  for (int i = 0; i < 100; ++i) {
    ip(steps[i % 4]);
    std::this_thread::sleep_for(130ms);
  }
  ip("addr add 10.77.1.1/24 dev lvpc1");
  EXPECT_TRUE(wait_all_through("10.77.1.1", 3s));
  EXPECT_EQ(3u, events_.count(EventKind::found)) << "no camera was lost or found again";
  EXPECT_EQ(sockets + 1, process_fd_count(true));
  // One entry per address the adapter had, the current one open.
  const auto last = counters();
  ASSERT_EQ(2u, last.size());
  EXPECT_EQ(std::string("lvpc1"), last[0].adapter);
  EXPECT_EQ(1, last[0].open);
  EXPECT_EQ(0, last[1].open);

  ASSERT_EQ(0, unsi_stop_search());
  EXPECT_EQ(threads, settled_thread_count(threads)) << process_thread_list();
  EXPECT_EQ(descriptors, process_fd_count());
}

}  // namespace
}  // namespace lorvane::test
