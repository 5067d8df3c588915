// One echo by each method against a peer that answers and an address nobody holds,
// inside a network namespace the test makes.
#include "platform/net/icmp_echo.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

TEST(IcmpEcho, EveryMethodTellsAnsweringFromSilent) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "network namespaces need root";
  const int failures = lorvane::test::RunInFreshNetns([] {
    // Inside our own namespace only: let the unprivileged ICMP socket be used.
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 2147483647";
    const std::vector<echo_method> methods = {echo_method::datagram_socket, echo_method::raw_socket,
                                              echo_method::system_ping, echo_method::automatic};
    int bits = 0;
    for (std::size_t i = 0; i < methods.size(); ++i) {
      if (echo(lorvane::test::kNetnsAnswering, methods[i]) != echo_result::answered) {
        bits |= 1 << (2 * i);
      }
      if (echo(lorvane::test::kNetnsSilent, methods[i]) != echo_result::silent) {
        bits |= 1 << (2 * i + 1);
      }
    }
    return bits;
  });
  if (failures == lorvane::test::kNetnsUnavailable) {
    GTEST_SKIP() << "cannot make a network namespace here";
  }
  EXPECT_EQ(0, failures) << "bit 2i: method i missed the answer; bit 2i+1: method i heard a "
                            "silent address (0 datagram, 1 raw, 2 system ping, 3 automatic)";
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

// The system ping exits 2 whenever it sent nothing (no socket, no route to the
// network): nobody was asked, so the address is not called free. Stand-in programs
// first on PATH say each; they send nothing.
TEST(IcmpEcho, SystemPingThatCouldNotSendIsNotSilent) {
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
      {"network unreachable", "ping: connect: Network is unreachable", 2, echo_result::failed},
      {"no route", "ping: connect: No route to host", 2, echo_result::failed},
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

// An echo that cannot leave (no route to its network) asked nobody: every method
// reads that alike, as not free (a failed send used to count as silent on our own
// sockets while the system ping counted it as failed).
TEST(IcmpEcho, AnEchoThatCannotBeSentFailsByEveryMethod) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "network namespaces need root";
  const int failures = lorvane::test::RunInFreshNetns([] {
    std::ofstream("/proc/sys/net/ipv4/ping_group_range") << "0 2147483647";
    const std::vector<echo_method> methods = {echo_method::datagram_socket, echo_method::raw_socket,
                                              echo_method::system_ping, echo_method::automatic};
    int bits = 0;
    for (std::size_t i = 0; i < methods.size(); ++i) {
      // The namespace has no default route: 198.51.100.7 is on no network it knows.
      if (echo("198.51.100.7", methods[i]) != echo_result::failed)
        bits |= 1 << i;
    }
    return bits;
  });
  if (failures == lorvane::test::kNetnsUnavailable) {
    GTEST_SKIP() << "cannot make a network namespace here";
  }
  EXPECT_EQ(0, failures) << "bit i: method i did not fail (0 datagram, 1 raw, 2 system ping, "
                            "3 automatic)";
}

TEST(IcmpEcho, OversizedPayloadIsRefusedWithoutSending) {
  std::vector<char> big(4096, 'x');
  EXPECT_EQ(echo_result::failed,
            icmp_echo(::inet_addr("10.77.0.2"), big.data(), big.size(), 1000ms));
}

}  // namespace
