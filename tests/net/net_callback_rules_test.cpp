// What a callback may do to the live search on the search's own threads, over real
// UDP against lorvane-camsim: a stop from inside found, updated or lost is refused
// with a status and the search goes on (before, it threw out of a self-join and left
// the host running, or hung); a lost callback that throws ends only its own report.
// The host's clock is the test's, so "silent for a minute" takes one expiry check.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "discovery/async_host_interface.h"
#include "discovery/local_async_host.h"
#include "discovery/unsi.h"
#include "tests/net/search_events.h"
#include "tests/support/netns_lab.h"
#include "tests/support/process_threads.h"
#include "tests/support/unsi_address.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

struct Recorder {
  unsi::local_async_host* host = nullptr;
  const char* stopping_in = "";  // the callback that tries to stop: found, updated or lost
  bool throw_in_lost = false;
  std::mutex lock;
  std::vector<std::string> events;
  std::vector<int> stop_statuses;

  void record(const char* kind, const unsi_device* device) {
    bool stop = false;
    {
      std::lock_guard guard(lock);
      events.push_back(std::string(kind) + " " + mac_text_of(device->mac));
      stop = std::string(kind) == stopping_in;
    }
    if (stop) {
      const int status = host->stop_search();
      std::lock_guard guard(lock);
      stop_statuses.push_back(status);
    }
    if (throw_in_lost && std::string(kind) == "lost")
      throw std::runtime_error("a lost callback that throws");
  }
  std::size_t count(const std::string& kind) {
    std::lock_guard guard(lock);
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(), [&](auto& e) { return e.rfind(kind + " ", 0) == 0; }));
  }
  bool wait_count(const std::string& kind, std::size_t n, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (count(kind) < n) {
      if (std::chrono::steady_clock::now() > end)
        return false;
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }
};

void found(const unsi_device* d, void* user) {
  static_cast<Recorder*>(user)->record("found", d);
}
void updated(const unsi_device* d, void* user) {
  static_cast<Recorder*>(user)->record("updated", d);
}
void lost(const unsi_device* d, void* user) {
  static_cast<Recorder*>(user)->record("lost", d);
}

class CallbackRulesLab : public NetnsLab {
 protected:
  // The host's clock: the real one, plus what the test adds to make cameras silent.
  std::atomic<std::int64_t> ahead_{0};
  unsi::local_async_host host_{[this] { return unsi::system_clock_seconds() + ahead_.load(); }};
  const unsi_address every_ = ipv4(0, 0, 0, 0);

  void TearDown() override {
    host_.stop_search();
    NetnsLab::TearDown();
  }
  int start(Recorder& r) {
    r.host = &host_;
    return host_.start_search(&every_, found, &r, updated, &r, lost, &r, nullptr, nullptr);
  }
};

TEST_F(CallbackRulesLab, StopFromInsideACallbackIsRefusedAndTheSearchGoesOn) {
  auto camsim = lab().start_camsim(1, {"--count", "2", "--select", "1"});
  {
    // A warm-up search, so that threads made once for good (a sanitizer's own) are
    // in the baseline.
    Recorder warm;
    ASSERT_EQ(0, start(warm));
    ASSERT_TRUE(warm.wait_count("found", 2, 4s));
    ASSERT_EQ(0, host_.stop_search());
  }
  const int threads_before = baseline_thread_count();
  for (const char* where : {"found", "updated", "lost"}) {
    SCOPED_TRACE(where);
    Recorder r;
    r.stopping_in = where;
    ASSERT_EQ(0, start(r));
    ASSERT_TRUE(r.wait_count("found", 2, 4s));
    if (std::string(where) == "updated") {
      camsim->signal(SIGUSR2);  // the first camera's next reply differs
      ASSERT_TRUE(r.wait_count("updated", 1, 7s));
    }
    if (std::string(where) == "lost") {
      ahead_ = 120;  // both cameras now silent for two minutes: lost at the next check
      ASSERT_TRUE(r.wait_count("lost", 2, 7s));
      ahead_ = 0;
    }
    {
      std::lock_guard guard(r.lock);
      ASSERT_FALSE(r.stop_statuses.empty());
      for (int status : r.stop_statuses)
        EXPECT_EQ(405, status);
    }
    // Still running: the lost cameras come back with the next enquiry, and a second
    // start is refused as for any running search.
    EXPECT_EQ(unsi::host_running, host_.impl().state());
    EXPECT_EQ(405, start(r));
    if (std::string(where) == "lost") {
      EXPECT_TRUE(r.wait_count("found", 4, 7s)) << "the search went on after the refusal";
    }
    // A stop from this thread ends it, and the next start is accepted.
    EXPECT_EQ(0, host_.stop_search());
    EXPECT_EQ(unsi::host_stopped, host_.impl().state());
    EXPECT_EQ(threads_before, settled_thread_count(threads_before)) << process_thread_list();
  }
  Recorder again;
  EXPECT_EQ(0, start(again));
  EXPECT_TRUE(again.wait_count("found", 2, 4s));
}

// Before, an exception out of the expiry thread's report ended the process.
TEST_F(CallbackRulesLab, ALostCallbackThatThrowsLosesOnlyItsOwnReport) {
  auto camsim = lab().start_camsim(1, {"--count", "2"});
  Recorder r;
  r.throw_in_lost = true;
  ASSERT_EQ(0, start(r));
  ASSERT_TRUE(r.wait_count("found", 2, 4s));
  camsim->signal(SIGUSR1);  // every camera falls silent
  std::this_thread::sleep_for(300ms);
  ahead_ = 120;
  // The throw ends the check it came from; the other camera is reported at a later
  // check, and neither twice.
  ASSERT_TRUE(r.wait_count("lost", 2, 12s));
  std::this_thread::sleep_for(5500ms);  // one more check
  EXPECT_EQ(2u, r.count("lost"));
  EXPECT_TRUE(host_.impl().devices().empty());
  EXPECT_EQ(0, host_.stop_search());
}

// The same rule one level down, on the module's expiry thread itself: a host that
// stops the search from inside its expiry report is refused at once, without
// joining its own thread.
class StoppingHost : public unsi::async_host_interface {
 public:
  std::shared_ptr<unsi::dm> module;
  std::atomic<unsigned> id{0};
  std::atomic<int> expiries{0};
  void on_found(const unsi::device_info&) override {}
  void on_expire(std::int64_t) override {
    ++expiries;
    module->stop_discover(id);  // must come back without joining this thread
    throw std::runtime_error("and then throws");
  }
};

TEST_F(CallbackRulesLab, ModuleStopFromItsOwnExpiryThreadIsANoOp) {
  StoppingHost host;
  host.module = unsi::instance()->find_module(unsi::builtin_module_id());
  ASSERT_TRUE(host.module);
  host.id = host.module->start_discover(&host, unsi::ip_address{});
  ASSERT_NE(0u, host.id.load());
  const auto end = std::chrono::steady_clock::now() + 9s;
  while (host.expiries < 2 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(20ms);
  EXPECT_GE(host.expiries.load(), 2) << "the search went on after both the stop and the throw";
  host.module->stop_discover(host.id);
}

}  // namespace
}  // namespace lorvane::test
