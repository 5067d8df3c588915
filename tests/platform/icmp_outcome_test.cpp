// Whether an address is free, decided from what became of its echo, apart from any
// socket: the same reading for our own sockets and for the system ping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/icmp_echo.h"

namespace {

using lorvane::platform::echo_event;
using lorvane::platform::echo_outcome;
using lorvane::platform::echo_result;
using lorvane::platform::system_ping_event;

// Per way of sending, what was seen and whether the address counts as free: only a
// reply takes it, and only a missing socket leaves it unknown (not free).
TEST(EchoOutcome, EachPathReadsTheSameEventsAlike) {
  struct Case {
    const char* path;
    const char* seen;
    echo_event event;
    echo_result expected;
  };
  constexpr echo_result kFree = echo_result::silent;
  constexpr echo_result kTaken = echo_result::answered;
  constexpr echo_result kUnknown = echo_result::failed;  // not free either
  const std::vector<Case> cases = {
      {"ICMP socket", "sent and silent", echo_event::no_reply, kFree},
      {"ICMP socket", "unreachable reported", echo_event::unreachable, kFree},
      {"ICMP socket", "no route: the send failed", echo_event::not_sent, kFree},
      {"ICMP socket", "socket refused", echo_event::no_socket, kUnknown},
      {"ICMP socket", "a reply", echo_event::reply, kTaken},
      {"raw socket", "sent and silent", echo_event::no_reply, kFree},
      {"raw socket", "no route: the send failed", echo_event::not_sent, kFree},
      {"raw socket", "socket refused", echo_event::no_socket, kUnknown},
      {"raw socket", "a reply", echo_event::reply, kTaken},
      {"system ping", "sent and silent", system_ping_event(1, ""), kFree},
      {"system ping", "unreachable reported", system_ping_event(1, ""), kFree},
      {"system ping", "no route", system_ping_event(2, "ping: connect: No route to host\n"), kFree},
      {"system ping", "network unreachable",
       system_ping_event(2, "ping: connect: Network is unreachable\n"), kFree},
      {"system ping", "a prohibit route",
       system_ping_event(2, "ping: Do you want to ping broadcast? Then -b. If not, check your "
                            "local firewall rules\n"),
       kFree},
      {"system ping", "a blackhole route", system_ping_event(2, "ping: connect: Invalid argument\n"),
       kFree},
      {"system ping", "socket refused",
       system_ping_event(2, "ping: socket: Operation not permitted\n"), kUnknown},
      {"system ping", "no capability", system_ping_event(2, "ping: socket: Permission denied\n"),
       kUnknown},
      {"system ping", "something unknown", system_ping_event(2, "ping: something else\n"),
       kUnknown},
      {"system ping", "could not be started", system_ping_event(127, ""), kUnknown},
      {"system ping", "a reply", system_ping_event(0, ""), kTaken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + ": " + c.seen);
    EXPECT_EQ(c.expected, echo_outcome(c.event));
  }
}

}  // namespace
