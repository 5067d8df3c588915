// One ICMP echo to an IPv4 address: did the address answer within the time-out?
#pragma once

#include <chrono>
#include <cstdint>

namespace lorvane::platform {

enum class echo_result {
  answered,  // an echo reply came from the address
  silent,    // no reply, or an error report such as unreachable
  failed,    // no way to send the echo at all
};

// How the echo is sent. `automatic` tries them in this order: an unprivileged ICMP
// datagram socket (refused unless ping_group_range admits us), a raw socket (root or
// CAP_NET_RAW), then the system ping program, started without a shell.
enum class echo_method { automatic, datagram_socket, raw_socket, system_ping };

// Sends one echo carrying `payload` to `address` (network byte order) and waits up to
// `timeout` for the reply. Blocks the calling thread.
echo_result icmp_echo(std::uint32_t address, const void* payload, std::size_t payload_size,
                      std::chrono::milliseconds timeout,
                      echo_method method = echo_method::automatic);

}  // namespace lorvane::platform
