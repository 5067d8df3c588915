// How long a one-shot search takes to list N simulated cameras, beside how long
// a bare receive loop needs for the same datagrams on the same namespaces.
// Run by hand, as root: it makes its own namespace lab and removes it.
//
//   lorvane_bench_search_scale [--rate R] [N ...]     (default: 1000 10000)
//
// --rate paces camsim's replies (replies per second) instead of sending them
// at full speed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bench/bare_loop.h"
#include "discovery/unsi.h"
#include "tests/support/netns_lab.h"

namespace {

using Clock = std::chrono::steady_clock;
// Must stay above zero, as print takes the middle run; with three runs that is index 1 after
// sorting.
constexpr int kRuns = 3;

using Outcome = lorvane::bench::BurstOutcome;
using lorvane::bench::bare_loop;

// Shared between one_shot_search and its callback, which gets it as the user pointer; the callback
// changes seen and last_ms only while holding lock.
struct SearchState {
  std::mutex lock;
  // Keys are the six raw MAC bytes, not text, so a camera that is reported twice counts once.
  std::set<std::string> seen;
  Clock::time_point begin;
  double last_ms = 0;
};

// Runs one search and returns how many different cameras it listed and when the last new one came.
// The clock starts before the search call, so the search's own set-up is in the figure. With no
// camera found the result is 0 listed at 0 ms.
Outcome one_shot_search(int timeout_seconds) {
  SearchState state;
  state.begin = Clock::now();
  unsi::instance()->search(
      [](const unsi::device_info& info, void* user) {
        auto* s = static_cast<SearchState*>(user);
        std::lock_guard guard(s->lock);
        // Only a new MAC moves last_ms; a repeated report leaves it alone, so the time is that of
        // the last addition to the list. The length 6 is given because a MAC may hold zero bytes.
        if (s->seen.insert(std::string(reinterpret_cast<const char*>(info.mac), 6)).second) {
          s->last_ms = std::chrono::duration<double, std::milli>(Clock::now() - s->begin).count();
        }
        return true;
      },
      &state, unsi::builtin_module_id(), unsi::make_ipv4(0, 0, 0, 0), timeout_seconds);
  return {state.seen.size(), state.last_ms};
}

void print(const char* what, std::size_t cameras, std::vector<Outcome> runs) {
  // runs is a copy, so sorting by time does not disturb the caller's order.
  std::sort(runs.begin(), runs.end(),
            [](const Outcome& a, const Outcome& b) { return a.last_ms < b.last_ms; });
  std::printf("%-34s %6zu cameras:", what, cameras);
  for (const auto& r : runs)
    std::printf("  %5zu listed in %8.1f ms", r.listed, r.last_ms);
  std::printf("   (median %.1f ms)\n", runs[runs.size() / 2].last_ms);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  std::string rate = "0";
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--rate" && i + 1 < argc) {
      // ++i steps over the value so that it is not read as a camera count. Text that is no number,
      // or a negative one, becomes 0, which means full speed.
      rate = std::to_string(std::max(0L, std::atol(argv[++i])));
    } else {
      counts.push_back(std::atoi(argv[i]));
    }
  }
  if (counts.empty())
    counts = {1000, 10000};
  const std::string why = lorvane::test::lab_unavailable_reason();
  if (!why.empty()) {
    std::fprintf(stderr, "search_scale: %s\n", why.c_str());
    return 77;
  }
  try {
    lorvane::test::Lab lab(1);
    lab.enter_pc();
    const std::string interface = lab.adapter(1).pc_interface;
    // The simulator gets the rate as text; this number serves the heading and the timeout.
    const double pace = std::atof(rate.c_str());
    std::printf("one adapter, camsim replies %s, %d runs each\n",
                pace > 0 ? ("paced at " + rate + "/s").c_str() : "at full speed", kRuns);
    for (int count : counts) {
      // Started anew for each count and held for the whole loop body, so the bare loops and the
      // searches face the same simulated cameras.
      auto camsim =
          lab.start_camsim(1, {"--count", std::to_string(count), "--rate", rate, "--quiet"});
      std::vector<Outcome> bare, bare_large, search;
      for (int run = 0; run < kRuns; ++run)
        bare.push_back(bare_loop(interface, 1 << 20, false));
      for (int run = 0; run < kRuns; ++run)
        bare_large.push_back(bare_loop(interface, 64 << 20, true));
      // Paced replies need longer than a burst, so their sending time is added, in whole seconds:
      // 10000 cameras at 4000/s give 2 + 1 + 2 = 5. The test on pace also keeps the division away
      // from zero.
      const int timeout =
          2 + (count > 2000 ? 1 : 0) + (pace > 0 ? static_cast<int>(count / pace) : 0);
      for (int run = 0; run < kRuns; ++run)
        search.push_back(one_shot_search(timeout));
      print("bare loop, 1 MiB buffer option", static_cast<std::size_t>(count), bare);
      print("bare loop, 64 MiB buffer (forced)", static_cast<std::size_t>(count), bare_large);
      print("one-shot search (module)", static_cast<std::size_t>(count), search);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "search_scale: %s\n", e.what());
    return 1;
  }
  return 0;
}
