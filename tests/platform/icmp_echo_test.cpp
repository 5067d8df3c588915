// One echo by each method against a peer that answers, an address nobody holds, a
// router that reports unreachable and addresses no route leads to, inside network
// namespaces the test makes.
#include "platform/net/icmp_echo.h"

#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/netns_pair.h"

namespace {

using lorvane::platform::echo_method;
using lorvane::platform::echo_result;
using lorvane::platform::icmp_echo;
using namespace std::chrono_literals;

constexpr char kData[] = "Data Buffer";

echo_result echo(const char* address, echo_method method) {
  return icmp_echo(::inet_addr(address), kData, sizeof kData, 1000ms, method);
}

// Every way of sending reads each outcome alike, over real echoes. Only the peer's
// reply makes an address taken; an address nobody holds, one whose router reports
// it unreachable, and one no route leads to are all free.
TEST(IcmpEcho, EveryMethodReadsEachOutcomeAlike) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "network namespaces need root";
  struct Case {
    const char* name;
    const char* address;
    echo_result expected;
  };
  static const Case cases[] = {
      {"the peer answers", lorvane::test::kNetnsAnswering, echo_result::answered},
      {"sent, and nobody answers", lorvane::test::kNetnsSilent, echo_result::silent},
      {"a router reports it unreachable", "198.51.100.7", echo_result::silent},
      {"no route leads to it", "203.0.113.7", echo_result::silent},
      {"a route says unreachable", "192.0.2.7", echo_result::silent},
      {"a route prohibits it", "192.0.2.130", echo_result::silent},
      {"a route drops it (blackhole)", "192.0.2.200", echo_result::silent},
  };
  static const echo_method methods[] = {echo_method::datagram_socket, echo_method::raw_socket,
                                        echo_method::system_ping, echo_method::automatic};
  constexpr int kCases = sizeof cases / sizeof cases[0];
  const int failed = lorvane::test::RunInFreshNetns([] {
    // Inside our own namespace only: let the unprivileged ICMP socket be used.
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 2147483647";
    // A router at 10.78.0.2 that forwards but knows no way on: it answers an echo
    // for 198.51.100.0/24 with "network unreachable".
    if (!lorvane::test::run_program(
            {"ip", "link", "add", "lvc", "type", "veth", "peer", "name", "lvd"}) ||
        !lorvane::test::run_program({"ip", "addr", "add", "10.78.0.1/24", "dev", "lvc"}) ||
        !lorvane::test::run_program({"ip", "link", "set", "lvc", "up"})) {
      return 199;
    }
    const lorvane::test::netns_peer router("lvd", "10.78.0.2/24", [] {
      return lorvane::test::run_program({"sysctl", "-qw", "net.ipv4.ip_forward=1"});
    });
    if (!router.ready() ||
        !lorvane::test::run_program(
            {"ip", "route", "add", "198.51.100.0/24", "via", "10.78.0.2", "dev", "lvc"}) ||
        !lorvane::test::run_program({"ip", "route", "add", "unreachable", "192.0.2.0/24"}) ||
        !lorvane::test::run_program({"ip", "route", "add", "prohibit", "192.0.2.128/26"}) ||
        !lorvane::test::run_program({"ip", "route", "add", "blackhole", "192.0.2.192/26"})) {
      return 199;
    }
    for (int i = 0; i < 50 && std::system("ip link show lvc | grep -q LOWER_UP") != 0; ++i)
      ::usleep(20000);
    for (int m = 0; m < 4; ++m) {
      for (int c = 0; c < kCases; ++c) {
        if (echo(cases[c].address, methods[m]) != cases[c].expected)
          return 1 + m * kCases + c;  // the first case that failed
      }
    }
    return 0;
  });
  if (failed == lorvane::test::kNetnsUnavailable) {
    GTEST_SKIP() << "cannot make a network namespace here";
  }
  ASSERT_NE(199, failed) << "the router could not be set up";
  if (failed > 0) {
    const int m = (failed - 1) / kCases;
    const int c = (failed - 1) % kCases;
    ADD_FAILURE() << "method " << m
                  << " (0 datagram, 1 raw, 2 system ping, 3 automatic): " << cases[c].name;
  }
  EXPECT_EQ(0, failed);
}

TEST(IcmpEcho, DatagramSocketRefusedFallsBackInAutomatic) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "network namespaces need root";
  const int failures = lorvane::test::RunInFreshNetns([] {
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "1 0";  // nobody may
    int bits = 0;
    if (echo(lorvane::test::kNetnsAnswering, echo_method::datagram_socket) != echo_result::failed) {
      bits |= 1;
    }
    if (echo(lorvane::test::kNetnsAnswering, echo_method::automatic) != echo_result::answered) {
      bits |= 2;
    }
    return bits;
  });
  if (failures == lorvane::test::kNetnsUnavailable) {
    GTEST_SKIP() << "cannot make a network namespace here";
  }
  EXPECT_EQ(0, failures) << "1: datagram socket not refused, 2: no fall-back";
}

// The system ping exits 2 both when no route leads to the network (free) and when it
// could not open a socket (nobody asked: not free). Stand-in programs first on PATH
// say each; they send nothing.
TEST(IcmpEcho, SystemPingTellsNoRouteFromNoSocket) {
  char folder_template[] = "/tmp/lorvane-ping-XXXXXX";
  const char* folder = ::mkdtemp(folder_template);
  ASSERT_NE(nullptr, folder);
  const std::string ping = std::string(folder) + "/ping";
  const char* old_path = std::getenv("PATH");
  const std::string saved = old_path != nullptr ? old_path : "";
  ::setenv("PATH", folder, 1);
  struct Case {
    const char* name;
    const char* text;
    int exit_code;
    echo_result expected;
  };
  const Case cases[] = {
      {"socket refused", "ping: socket: Operation not permitted", 2, echo_result::failed},
      {"no capability", "ping: socket: Permission denied", 2, echo_result::failed},
      {"unknown trouble", "ping: something else", 2, echo_result::failed},
      {"network unreachable", "ping: connect: Network is unreachable", 2, echo_result::silent},
      {"no route", "ping: connect: No route to host", 2, echo_result::silent},
      {"no reply", "", 1, echo_result::silent},
      {"a reply", "", 0, echo_result::answered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(ping) << "#!/bin/sh\necho '" << c.text << "' >&2\nexit " << c.exit_code << "\n";
    ::chmod(ping.c_str(), 0755);
    EXPECT_EQ(c.expected, echo("10.77.0.2", echo_method::system_ping));
  }
  ::setenv("PATH", saved.c_str(), 1);
  ::unlink(ping.c_str());
  ::rmdir(folder);
}

// A socket that cannot be opened asks nobody: not free. As an ordinary user with no
// ICMP sockets allowed, both sockets are refused; the system ping (which carries
// the capability) still asks, and the automatic way falls back to it.
TEST(IcmpEcho, ASocketThatCannotBeOpenedIsNotFree) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "network namespaces need root";
  const int failures = lorvane::test::RunInFreshNetns([] {
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "1 0";  // nobody may
    // The user's part runs in a child of its own: the namespace's root process must
    // stay root to end its helpers.
    const pid_t child = ::fork();
    if (child < 0)
      return 199;
    if (child == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        ::_exit(199);
      int bits = 0;
      if (echo(lorvane::test::kNetnsSilent, echo_method::datagram_socket) != echo_result::failed)
        bits |= 1;
      if (echo(lorvane::test::kNetnsSilent, echo_method::raw_socket) != echo_result::failed)
        bits |= 2;
      if (echo("203.0.113.7", echo_method::raw_socket) != echo_result::failed)
        bits |= 4;
      if (echo(lorvane::test::kNetnsAnswering, echo_method::automatic) != echo_result::answered)
        bits |= 8;
      ::_exit(bits);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 198;
  });
  if (failures == lorvane::test::kNetnsUnavailable) {
    GTEST_SKIP() << "cannot make a network namespace here";
  }
  EXPECT_EQ(0, failures)
      << "1: datagram socket opened, 2: raw socket opened, 4: no socket read "
         "as no route, 8: the system ping not used (199: no user, 198: the user's part died)";
}

TEST(IcmpEcho, OversizedPayloadIsRefusedWithoutSending) {
  std::vector<char> big(4096, 'x');
  EXPECT_EQ(echo_result::failed,
            icmp_echo(::inet_addr("10.77.0.2"), big.data(), big.size(), 1000ms));
}

}  // namespace
