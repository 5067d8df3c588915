// What the host spends on a reply that changes nothing, with many cameras known:
// one map lookup and one comparison, and no event.
#include <benchmark/benchmark.h>

#include "bench/reply_samples.h"
#include "discovery/host.h"
#include "discovery/vexo/messages.h"

namespace {

// Counts events so that the benchmark can check its own premise. The clock it hands to the base
// class stands still, so no time passes for the host during a run.
class counting_host : public unsi::async_discover_host {
 public:
  counting_host()
      : async_discover_host([] { return std::int64_t{1'800'000'000}; },
                            [] { return std::shared_ptr<unsi::dm>(); }) {}
  void on_found(const unsi::device_info&) override { ++found; }
  void on_updated(const unsi::device_info&) override { ++updated; }
  std::int64_t found = 0;
  std::int64_t updated = 0;
};

void BM_host_unchanged_reply(benchmark::State& state) {
  const auto known = static_cast<unsigned>(state.range(0));
  counting_host host;
  std::vector<unsi::device_info> replies(known);
  for (unsigned i = 0; i < known; ++i) {
    const auto bytes = lorvane::bench::sample_reply(i);
    unsi_vexo::parse_reply(bytes.data(), bytes.size(), replies[i]);
    // The same time as the host's clock, set once, so a reply given again is identical to the
    // first.
    replies[i].last_seen = 1'800'000'000;
    host.impl().on_found(replies[i]);
  }
  // Fewer finds than replies would mean that fewer cameras are known than the figure claims.
  if (host.found != known)
    state.SkipWithError("cameras were not all found");
  std::size_t next = 0;
  for (auto _ : state) {
    host.impl().on_found(replies[next]);
    // Goes round all known cameras, so the lookups do not keep hitting one entry: with 100 known,
    // 99 is followed by 0.
    next = next + 1 == replies.size() ? 0 : next + 1;
  }
  if (host.updated != 0)
    state.SkipWithError("an unchanged reply gave an update");
  state.SetItemsProcessed(state.iterations());
  state.counters["known"] = known;
}
BENCHMARK(BM_host_unchanged_reply)->Arg(100)->Arg(10'000);

}  // namespace

BENCHMARK_MAIN();
