// Runs test code inside a network namespace of its own, so that echoes and
// datagrams never touch the machine's real interfaces. The namespace holds lo and
// one end of a veth pair, lva 10.77.0.1/24; the other end, lvb 10.77.0.2/24, sits in
// a second namespace kept by a helper process, so an echo to it crosses the pair.
// Everything vanishes when the child ends.
#pragma once

#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/support/netns_child.h"
#include "tests/support/netns_peer.h"

namespace lorvane::test {

inline constexpr const char* kNetnsLocal = "10.77.0.1";      // our own end
inline constexpr const char* kNetnsAnswering = "10.77.0.2";  // the peer: answers echoes
inline constexpr const char* kNetnsSilent = "10.77.0.50";    // nobody: no answer
inline constexpr int kNetnsUnavailable = 200;                // no namespace could be made

// Runs body() in a forked child inside a fresh namespace with the pair built and
// returns its value (0-199). Returns kNetnsUnavailable when the namespaces could
// not be made, or -1 when the child died or ran past timeout.
inline int RunInFreshNetns(const std::function<int()>& body,
                           std::chrono::seconds timeout = std::chrono::seconds(55)) {
  const std::string text = in_new_netns(
      [&] {
        const std::string unavailable = std::to_string(kNetnsUnavailable);
        if (!run_program({"ip", "link", "set", "lo", "up"}) ||
            !run_program({"ip", "link", "add", "lva", "type", "veth", "peer", "name", "lvb"}) ||
            !run_program({"ip", "addr", "add", std::string(kNetnsLocal) + "/24", "dev", "lva"}) ||
            !run_program({"ip", "link", "set", "lva", "up"})) {
          return unavailable;
        }
        const netns_peer peer("lvb", std::string(kNetnsAnswering) + "/24");
        if (!peer.ready()) {
          return unavailable;
        }
        // The link needs a moment to come up on both ends; wait for it, bounded.
        wait_until_link_runs("lva");
        return std::to_string(body());
      },
      timeout);
  if (text == kUnshareFailed) {
    return kNetnsUnavailable;
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  return std::stoi(text);
}

}  // namespace lorvane::test
