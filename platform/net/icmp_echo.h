// One ICMP echo to an IPv4 address: did the address answer within the time-out?
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace lorvane::platform {

enum class echo_result {
  answered,  // an echo reply came from the address: somebody holds it
  silent,    // nobody answered: no reply in time, an error report such as unreachable,
             // or the echo could not leave because no route leads to the address
  failed,    // no way to ask at all (no ICMP socket, no ping that could open one)
};

// What became of one echo, whichever way it was sent. Every way reads its own
// observations into one of these; echo_outcome decides the rest.
enum class echo_event {
  no_socket,    // no ICMP socket could be opened (or the system ping did not get one)
  not_sent,     // the socket opened but the echo could not leave (no route, ...)
  no_reply,     // the echo went out and nothing came back in time
  unreachable,  // an error report (destination unreachable) came back instead
  reply,        // an echo reply came from the address
};

// Only a reply means the address is taken, and only a missing socket means nobody
// could be asked; an echo that found no way to the address was asked as far as
// this machine can ask, and nobody can hold an address it cannot reach.
echo_result echo_outcome(echo_event event);

// What the system ping's exit status and its error text (in the C locale) say.
// Exit 0: a reply; 1: sent, and no reply (or an error report instead); 2: it sent
// nothing, and the text tells why: a route that refuses the address (no route, network
// unreachable, prohibit, blackhole: ping's connect fails, or it asks about the firewall) is
// `not_sent`, as our own sockets read a failed send; any other reason (no socket, something
// unknown) counts as `no_socket`.
echo_event system_ping_event(int exit_code, std::string_view error_text);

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
