// The bare receive loop the search benchmarks compare against: one socket on the
// pc adapter, the enquiry out, then read until quiet for a second. Counts the
// distinct MAC keys (bytes 5 to 21) and when the last new one arrived.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>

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
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  setsockopt(fd, SOL_SOCKET, forced ? SO_RCVBUFFORCE : SO_RCVBUF, &receive_buffer,
             sizeof receive_buffer);
  setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, interface.c_str(),
             static_cast<socklen_t>(interface.size()));
  sockaddr_in local{};
  local.sin_family = AF_INET;
  bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(2380);
  to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
  const unsigned char enquiry[] = {0x02, 'E', 'N', 'Q', ':', 'a',  'l',
                                   'l',  'i', 'n', 'f', 'o', 0xFF, 0x03};
  std::set<std::string> seen;
  const auto begin = Clock::now();
  sendto(fd, enquiry, sizeof enquiry, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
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
