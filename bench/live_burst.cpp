// How much of a burst of replies the live search delivers to its callbacks,
// beside the bare receive loop on the same burst. Run by hand, as root: it makes
// its own namespace lab and removes it.
//
//   lorvane_bench_live_burst [N]        (default: 10000 cameras at full speed)
//   lorvane_bench_live_burst N --two-cycles   (one search: what each of the first two
//                                              enquiries listed, and where replies went)
//
// Each live run counts the cameras reported found before the search's second
// enquiry (5 s after the first), with two kinds of callback: one that only
// counts, and one that hands every event to another thread and waits until that
// thread has taken it, as the window's cross-thread sends do.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/bare_loop.h"
#include "discovery/unsi_entry.h"
#include "tests/support/netns_lab.h"

namespace {

using Clock = std::chrono::steady_clock;
using lorvane::bench::BurstOutcome;
constexpr int kRuns = 3;

// A synchronous hand-off to a consumer thread, like a window message sent from
// a worker thread: the sender waits until the consumer has copied the record.
class Handoff {
 public:
  Handoff() : consumer_([this] { run(); }) {}
  ~Handoff() {
    {
      std::lock_guard guard(lock_);
      done_ = true;
    }
    wake_.notify_all();
    consumer_.join();
  }
  void send(const unsi_device& device) {
    std::unique_lock guard(lock_);
    pending_ = &device;
    wake_.notify_all();
    wake_.wait(guard, [this] { return pending_ == nullptr; });
  }

 private:
  void run() {
    std::unique_lock guard(lock_);
    while (true) {
      wake_.wait(guard, [this] { return done_ || pending_ != nullptr; });
      if (done_)
        return;
      copy_ = *pending_;
      pending_ = nullptr;
      wake_.notify_all();
    }
  }
  std::mutex lock_;
  std::condition_variable wake_;
  const unsi_device* pending_ = nullptr;
  unsi_device copy_{};
  bool done_ = false;
  std::thread consumer_;
};

struct LiveState {
  std::mutex lock;
  std::size_t found = 0;
  Clock::time_point begin;
  double last_ms = 0;
  Handoff* handoff = nullptr;
};

void on_found(const unsi_device* device, void* user) {
  auto* s = static_cast<LiveState*>(user);
  if (s->handoff != nullptr)
    s->handoff->send(*device);
  std::lock_guard guard(s->lock);
  ++s->found;
  s->last_ms = std::chrono::duration<double, std::milli>(Clock::now() - s->begin).count();
}

// One live search: what it reported found within 4.5 s of its first enquiry.
BurstOutcome live_search(bool handoff) {
  LiveState state;
  Handoff hand;
  state.handoff = handoff ? &hand : nullptr;
  const unsi_address every{UNSI_FAMILY_IPV4, {}};
  state.begin = Clock::now();
  unsi_start_search(&every, on_found, &state, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::this_thread::sleep_until(state.begin + std::chrono::milliseconds(4500));
  BurstOutcome out;
  {
    std::lock_guard guard(state.lock);
    out.listed = state.found;
    out.last_ms = state.last_ms;
  }
  unsi_stop_search();
  return out;
}

// One live search over two cycles: what the first enquiry listed, what the second
// added, and the engine's counts (what the socket gave, what the queue dropped, and
// so what the system dropped before the socket was read).
void two_cycles(std::size_t cameras) {
  LiveState state;
  const unsi_address every{UNSI_FAMILY_IPV4, {}};
  state.begin = Clock::now();
  unsi_start_search(&every, on_found, &state, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (const int cycle : {1, 2}) {
    std::this_thread::sleep_until(state.begin +
                                  std::chrono::milliseconds(4900 + 5000 * (cycle - 1)));
    std::size_t found = 0;
    double last_ms = 0;
    {
      std::lock_guard guard(state.lock);
      found = state.found;
      last_ms = state.last_ms;
    }
    unsi_adapter_counters c{};
    std::uint64_t cycles = 0;
    unsi_get_search_counters(&c, 1, &cycles);
    const std::uint64_t sent = cameras * c.enquiries_sent;
    std::printf(
        "  after enquiry %d: %7zu listed (%5.1f %%), last at %7.1f ms; replies sent %llu, "
        "read off the socket %llu, dropped by the queue %llu, lost before the socket %llu\n",
        cycle, found, 100.0 * found / cameras, last_ms, static_cast<unsigned long long>(sent),
        static_cast<unsigned long long>(c.datagrams_received),
        static_cast<unsigned long long>(c.dropped),
        static_cast<unsigned long long>(sent - c.datagrams_received));
  }
  unsi_stop_search();
}

void print(const char* what, std::size_t cameras, std::vector<BurstOutcome> runs) {
  std::sort(runs.begin(), runs.end(),
            [](const BurstOutcome& a, const BurstOutcome& b) { return a.listed < b.listed; });
  std::printf("%-44s", what);
  for (const auto& r : runs)
    std::printf("  %5zu (%5.1f %%) in %7.1f ms, %8.0f/s", r.listed, 100.0 * r.listed / cameras,
                r.last_ms, r.per_second());
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  const bool cycles = argc > 2 && std::string(argv[2]) == "--two-cycles";
  const std::string why = lorvane::test::lab_unavailable_reason();
  if (!why.empty()) {
    std::fprintf(stderr, "live_burst: %s\n", why.c_str());
    return 77;
  }
  try {
    lorvane::test::Lab lab(1);
    lab.enter_pc();
    const std::string interface = lab.adapter(1).pc_interface;
    auto camsim = lab.start_camsim(1, {"--count", std::to_string(count), "--quiet"});
    std::printf(
        "one adapter, %d cameras answering at full speed, %d runs each "
        "(listed after the first enquiry, share, time to the last, per second)\n",
        count, kRuns);
    if (cycles) {
      std::printf("one live search over two cycles, counting callback:\n");
      two_cycles(static_cast<std::size_t>(count));
      return 0;
    }
    std::vector<BurstOutcome> bare, live, live_handoff;
    for (int run = 0; run < kRuns; ++run)
      bare.push_back(lorvane::bench::bare_loop(interface, 1 << 20, true));
    for (int run = 0; run < kRuns; ++run) {
      live.push_back(live_search(false));
      std::this_thread::sleep_for(std::chrono::seconds(1));  // let the burst end
    }
    for (int run = 0; run < kRuns; ++run) {
      live_handoff.push_back(live_search(true));
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const auto n = static_cast<std::size_t>(count);
    print("bare receive loop, 1 MiB buffer", n, bare);
    print("live search, counting callback", n, live);
    print("live search, callback hands off and waits", n, live_handoff);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "live_burst: %s\n", e.what());
    return 1;
  }
  return 0;
}
