// Replies parsed per second by the camera module's reply parser.
#include <benchmark/benchmark.h>

#include "bench/reply_samples.h"
#include "discovery/vexo/messages.h"

namespace {

void BM_parse_reply(benchmark::State& state) {
  const auto reply = lorvane::bench::sample_reply(0x123456);
  // One info is reused by all iterations, so building it is not part of the measured time.
  unsi::device_info info;
  for (auto _ : state) {
    benchmark::DoNotOptimize(unsi_vexo::parse_reply(reply.data(), reply.size(), info));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  // Each iteration counts the whole reply, framing bytes included, so the report also gives bytes
  // per second.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
}
BENCHMARK(BM_parse_reply);

// With IPv6 fields as well: the longest reply a camera usually sends.
void BM_parse_reply_with_ipv6(benchmark::State& state) {
  auto reply = lorvane::bench::sample_reply(0x123456);
  // Takes off the closing 0x03 so that more fields can follow the last 0xFF; it is put back once
  // they are added.
  reply.pop_back();
  for (const std::string f : {"IPv6:ON", "AUTOADR:OFF", "IPv6ADR:fd00::1:2:3", "PREFIX:64",
                              "v6GATEWAY:fd00::1", "v6DNSAUTO:OFF", "v6DNS1:fd00::53"}) {
    // Same shape as in sample_reply: the field's text, then 0xFF as its end mark.
    reply.insert(reply.end(), f.begin(), f.end());
    reply.push_back(0xFF);
  }
  reply.push_back(0x03);
  unsi::device_info info;
  for (auto _ : state) {
    benchmark::DoNotOptimize(unsi_vexo::parse_reply(reply.data(), reply.size(), info));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_parse_reply_with_ipv6);

}  // namespace

BENCHMARK_MAIN();
