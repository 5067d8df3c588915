// The live search follows the machine's adapters while it runs, over real UDP against
// lorvane-camsim: an address added after the start is searched, a changed address is
// searched anew and the cameras' NIC address follows it, a removed one is let go, and
// a hundred such changes in a row leave no thread, socket or descriptor behind. The
// search's cycle is shortened to 100 ms here so that a hundred changes take seconds;
// tests/tools/cli_adapters_test.cpp checks the real 5 s cycle through lorvane-cli.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <new>
#include <string>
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

// An adapter plugged in again on its address (a USB adapter or a VPN made anew, with a
// new interface index) gets a new socket in the cycle that sees it. The old socket
// is told closed before the new one is told opened: the other way round the host
// took the address for gone while its socket was open, so the cameras answering
// through both adapters went over to the other one, and the counts showed the
// working adapter closed.
class ReplugLab : public AdapterChangesLab {
 protected:
  int adapters() const override { return 2; }
  void SetUp() override {
    // Long enough to unplug and plug the adapter again between two cycles.
    unsi_vexo::search_cycle_ms = 500;
    SearchLab::SetUp();
  }
  static std::uint64_t cycles() {
    std::uint64_t n = 0;
    unsi_get_search_counters(nullptr, 0, &n);
    return n;
  }
  static bool wait_cycles(std::uint64_t past, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (cycles() < past) {
      if (std::chrono::steady_clock::now() > end)
        return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
};

TEST_F(ReplugLab, AnAdapterPluggedInAgainOnItsAddressStaysOpenWithItsCameras) {
  // The same three cameras behind both adapters, those behind adapter 2 answering later:
  // every camera is first heard through adapter 1.
  const std::string cameras = lab().scratch() + "/cameras.json";
  std::ofstream(cameras) << R"([{"mac": "02-63-01-00-00-01"}, {"mac": "02-63-01-00-00-02"},
                                {"mac": "02-63-01-00-00-03"}])";
  auto first = lab().start_camsim(1, {"--cameras", cameras, "--quiet"});
  auto second = lab().start_camsim(2, {"--cameras", cameras, "--delay", "150", "--quiet"});
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 4s));
  ASSERT_TRUE(wait_all_through("10.77.1.1", 2s));
  ASSERT_TRUE(wait_cycles(3, 3s));
  const std::size_t events_before = events_.all().size();

  // Unplugged and plugged in again right after a cycle: the next cycle finds the
  // adapter on its address with a new interface index.
  const std::string camera_ns = lab().adapter(1).camera_namespace;
  ASSERT_TRUE(wait_cycles(cycles() + 1, 2s));
  ip("link del lvpc1");
  ip("link add lvpc1 type veth peer name lvcam1 netns " + camera_ns);
  ip("addr add 10.77.1.1/24 dev lvpc1");
  ip("link set lvpc1 up");
  ip("-n " + camera_ns + " addr add 10.77.1.2/24 dev lvcam1");
  ip("-n " + camera_ns + " link set lvcam1 up");
  ASSERT_TRUE(wait_cycles(cycles() + 4, 4s));

  const auto after = counters();
  ASSERT_EQ(2u, after.size()) << "one entry per adapter and address";
  EXPECT_EQ(std::string("lvpc1"), after[0].adapter);
  EXPECT_EQ(1, after[0].open) << "the adapter plugged in again counts as closed";
  EXPECT_EQ(1, after[1].open);
  const auto all = events_.all();
  const std::vector<SearchEvent> since(all.begin() + static_cast<std::ptrdiff_t>(events_before),
                                       all.end());
  std::string told;
  for (const auto& e : since) {
    if (e.kind != EventKind::changed)
      told += " " + e.mac + " now through " + e.nic + ";";
  }
  EXPECT_TRUE(since.empty()) << "nothing changed for the cameras, yet:" << told;
  EXPECT_EQ(3u, events_.count(EventKind::found)) << "no camera listed twice";
  for (const auto& [mac, nic] : nic_by_camera(all))
    EXPECT_EQ("10.77.1.1", nic) << mac;

  // The new socket works: its enquiries go out and the cameras behind it are heard.
  const std::uint64_t replies = after[0].replies_read;
  ASSERT_TRUE(wait_cycles(cycles() + 2, 3s));
  const auto later = counters();
  ASSERT_EQ(2u, later.size());
  EXPECT_GT(later[0].enquiries_sent, after[0].enquiries_sent);
  EXPECT_GT(later[0].replies_read, replies);
  ASSERT_EQ(0, unsi_stop_search());
}

// A throw while the socket list is rebuilt (here: while a socket for a new adapter is
// tied to its interface, as an allocation failing under a burst would) used to leave
// the kept sockets moved out of the list, and the cycle then sent its enquiry through
// the emptied entries and took the process down. The list stays whole; the search
// goes on through the sockets it has, and takes the new adapter once nothing throws.
std::atomic<bool> g_throw_for_new_adapter{false};
unsi_vexo::bind_to_device_function g_system_bind = nullptr;

int bind_or_throw(int fd, const char* interface_name) {
  if (g_throw_for_new_adapter && std::string(interface_name) == "lvx9")
    throw std::bad_alloc();
  return g_system_bind(fd, interface_name);
}

TEST_F(AdapterChangesLab, AThrowWhileTheSocketsAreRebuiltLeavesTheSearchRunning) {
  auto camsim = lab().start_camsim(1, {"--count", "3", "--quiet"});
  g_system_bind = unsi_vexo::bind_to_device;
  unsi_vexo::bind_to_device = bind_or_throw;
  g_throw_for_new_adapter = true;
  struct Restore {
    ~Restore() {
      unsi_stop_search();  // no search thread reads the seam any more
      unsi_vexo::bind_to_device = g_system_bind;
      [[maybe_unused]] const int removed = std::system("ip link del lvx9 2>/dev/null");
    }
  } restore;
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 4s));

  // A second adapter appears after the first in the list: every cycle now throws
  // after the first adapter's socket was taken over.
  ip("link add lvx9 type veth peer name lvx9p");
  ip("addr add 10.99.0.1/24 dev lvx9");
  ip("link set lvx9 up");
  ip("link set lvx9p up");
  std::this_thread::sleep_for(500ms);
  const auto before = counters();
  std::this_thread::sleep_for(500ms);
  const auto after = counters();
  ASSERT_EQ(1u, after.size()) << "no socket for the adapter whose socket throws";
  EXPECT_EQ(std::string("lvpc1"), after[0].adapter);
  EXPECT_EQ(1, after[0].open);
  EXPECT_GT(after[0].enquiries_sent, before[0].enquiries_sent) << "the enquiries stopped";
  EXPECT_EQ(0u, events_.count(EventKind::lost));

  // Nothing throws any more: the next cycle takes the new adapter.
  g_throw_for_new_adapter = false;
  bool taken = false;
  for (int i = 0; i < 100 && !taken; ++i) {
    std::this_thread::sleep_for(20ms);
    const auto now = counters();
    taken = now.size() == 2 && std::string("lvx9") == now[1].adapter && now[1].open == 1;
  }
  EXPECT_TRUE(taken) << "the new adapter got no socket once nothing threw";
  EXPECT_EQ(3u, events_.count(EventKind::found));
}

}  // namespace
}  // namespace lorvane::test
