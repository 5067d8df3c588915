// The benchmarks' bare client socket: UDP on one adapter, allowed to broadcast, and
// the broadcast to the cameras' port 2380.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <string>

namespace lorvane::bench {

// receive_buffer 0 keeps the system's size; forced goes past net.core.rmem_max.
inline int open_bare_socket(const std::string& interface, int receive_buffer = 0,
                            bool forced = false) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  if (receive_buffer > 0)
    setsockopt(fd, SOL_SOCKET, forced ? SO_RCVBUFFORCE : SO_RCVBUF, &receive_buffer,
               sizeof receive_buffer);
  setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, interface.c_str(),
             static_cast<socklen_t>(interface.size()));
  sockaddr_in local{};
  local.sin_family = AF_INET;
  bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  return fd;
}

inline void broadcast_to_cameras(int fd, const void* data, std::size_t size) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(2380);
  to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
  sendto(fd, data, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

}  // namespace lorvane::bench
