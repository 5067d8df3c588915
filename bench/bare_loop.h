// The bare receive loop the search benchmarks compare against: one socket on the
// pc adapter, the enquiry out, then read until quiet for a second. Counts the
// distinct MAC keys (bytes 5 to 21) and when the last new one arrived.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>

#include "bench/bare_socket.h"

namespace lorvane::bench {

struct BurstOutcome {
  std::size_t listed = 0;
  double last_ms = 0;  // from sending the enquiry to the last new camera
  double per_second() const { return last_ms > 0 ? listed * 1000.0 / last_ms : 0; }
};

// receive_buffer is the size asked for; forced goes past net.core.rmem_max.
inline BurstOutcome bare_loop(const std::string& interface, int receive_buffer, bool forced) {
  using Clock = std::chrono::steady_clock;
  BurstOutcome out;
  const int fd = open_bare_socket(interface, receive_buffer, forced);
  const unsigned char enquiry[] = {0x02, 'E', 'N', 'Q', ':', 'a',  'l',
                                   'l',  'i', 'n', 'f', 'o', 0xFF, 0x03};
  std::set<std::string> seen;
  const auto begin = Clock::now();
  broadcast_to_cameras(fd, enquiry, sizeof enquiry);
  unsigned char buffer[1024];
  while (true) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0)
      break;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n < 22)
      continue;
    if (seen.insert(std::string(reinterpret_cast<char*>(buffer) + 5, 17)).second) {
      out.last_ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    }
  }
  close(fd);
  out.listed = seen.size();
  return out;
}

}  // namespace lorvane::bench
