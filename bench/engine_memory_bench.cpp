// What the engine holds per known camera: the live search's host keeps one record
// per camera for as long as it answers. Fills a host with 1,000, 10,000 and 100,000
// typical replies (no network) and prints the heap it holds for them, per camera,
// and the process's resident size. The window's own copies (the search controller's
// entry and the list's row) come on top of this.
//
//   lorvane_bench_engine_memory
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/reply_samples.h"
#include "discovery/host.h"
#include "discovery/vexo/messages.h"

namespace {

long resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0)
      return std::stol(line.substr(6));
  }
  return -1;
}

std::size_t heap_in_use() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;  // small blocks and the large ones mapped on their own
}

class quiet_host : public unsi::async_discover_host {
 public:
  quiet_host()
      : async_discover_host([] { return std::int64_t{1'800'000'000}; },
                            [] { return std::shared_ptr<unsi::dm>(); }) {}
};

}  // namespace

int main() {
  std::printf("a device_info (one camera as read from a reply) is %zu bytes before its texts\n",
              sizeof(unsi::device_info));
  std::printf("%10s %14s %16s %12s\n", "cameras", "heap held", "bytes/camera", "RSS");
  for (const unsigned count : {1'000u, 10'000u, 100'000u}) {
    unsi::device_info reply;
    const std::size_t before = heap_in_use();
    auto host = std::make_unique<quiet_host>();
    for (unsigned i = 0; i < count; ++i) {
      const auto bytes = lorvane::bench::sample_reply(i);
      unsi_vexo::read_camera_reply(bytes.data(), bytes.size(), reply);
      reply.last_seen = 1'800'000'000;
      host->impl().on_found(reply);
    }
    const std::size_t held = heap_in_use() - before;
    std::printf("%10u %11.1f KiB %16.0f %9ld KiB\n", count, held / 1024.0,
                static_cast<double>(held) / count, resident_kib());
    host.reset();
    malloc_trim(0);
  }
  return 0;
}
