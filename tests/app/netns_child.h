// Runs test code inside a network namespace of its own, so that echoes and
// datagrams never touch the machine's real interfaces. The namespace holds lo and
// one end of a veth pair, lva 10.77.0.1/24; the other end, lvb 10.77.0.2/24, sits in
// a second namespace kept by a helper process, so an echo to it crosses the pair.
// Everything vanishes when the child ends.
#pragma once

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace lorvane::testing {

inline constexpr const char* kNetnsLocal = "10.77.0.1";      // our own end
inline constexpr const char* kNetnsAnswering = "10.77.0.2";  // the peer: answers echoes
inline constexpr const char* kNetnsSilent = "10.77.0.50";    // nobody: no answer
inline constexpr int kNetnsUnavailable = 200;                // exit code: no namespace

namespace detail {

inline bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool read_byte(int fd) {
  char c = 0;
  return ::read(fd, &c, 1) == 1;
}

}  // namespace detail

// Forks; the child enters a fresh namespace, builds the pair and returns body()'s
// value as its exit code (0-199). Returns the child's exit code, kNetnsUnavailable
// when the namespace could not be made, or -1 when the child died.
inline int RunInFreshNetns(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    if (::unshare(CLONE_NEWNET) != 0)
      ::_exit(kNetnsUnavailable);
    if (!detail::run("ip link set lo up") ||
        !detail::run("ip link add lva type veth peer name lvb") ||
        !detail::run(std::string("ip addr add ") + kNetnsLocal + "/24 dev lva") ||
        !detail::run("ip link set lva up")) {
      ::_exit(kNetnsUnavailable);
    }
    int to_peer[2];
    int from_peer[2];
    if (::pipe(to_peer) != 0 || ::pipe(from_peer) != 0)
      ::_exit(kNetnsUnavailable);
    const pid_t peer = ::fork();
    if (peer < 0)
      ::_exit(kNetnsUnavailable);
    if (peer == 0) {
      ::close(to_peer[1]);
      ::close(from_peer[0]);
      if (::unshare(CLONE_NEWNET) != 0)
        ::_exit(1);
      if (::write(from_peer[1], "u", 1) != 1)
        ::_exit(1);
      if (!detail::read_byte(to_peer[0]))
        ::_exit(1);  // lvb has been moved here
      detail::run("ip link set lo up");
      detail::run(std::string("ip addr add ") + kNetnsAnswering + "/24 dev lvb");
      detail::run("ip link set lvb up");
      if (::write(from_peer[1], "r", 1) != 1)
        ::_exit(1);
      detail::read_byte(to_peer[0]);  // returns at EOF, when the test child ends
      ::_exit(0);
    }
    ::close(to_peer[0]);
    ::close(from_peer[1]);
    bool ready = detail::read_byte(from_peer[0]) &&
                 detail::run("ip link set lvb netns " + std::to_string(peer)) &&
                 ::write(to_peer[1], "m", 1) == 1 && detail::read_byte(from_peer[0]);
    int result = kNetnsUnavailable;
    if (ready) {
      // The link needs a moment to come up on both ends; wait for it, bounded.
      for (int i = 0; i < 50 && !detail::run("ip link show lva | grep -q LOWER_UP"); ++i) {
        ::usleep(20000);
      }
      result = body();
    }
    ::kill(peer, SIGKILL);
    ::waitpid(peer, nullptr, 0);
    ::_exit(result);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

}  // namespace lorvane::testing
