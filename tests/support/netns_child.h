// Runs a piece of a test in a forked child inside a fresh network namespace that
// holds only loopback, so that interfaces can be made and datagrams sent without
// touching the machine's own. The child reports a text back; the namespace ends
// with the child. Header only, so that any test can use it without the lab.
#pragma once

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace lorvane::test {

inline bool running_as_root() {
  return ::geteuid() == 0;
}

// Runs a program without a shell and waits for it; true when it exits with 0.
inline bool run_program(const std::vector<std::string>& argv) {
  const pid_t child = ::fork();
  if (child < 0) {
    return false;
  }
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Waits, at most timeout, until the link named is operationally up in this namespace.
// A veth end set up before its peer carries nothing until the kernel has seen the
// carrier come on (asynchronously, later under load): a broadcast sent before that is
// dropped, and a search's first enquiry with it. True when it is up.
inline bool wait_until_link_runs(const std::string& link,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool runs = false;
  for (;;) {
    ifreq request{};
    std::strncpy(request.ifr_name, link.c_str(), IFNAMSIZ - 1);
    runs = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_RUNNING) != 0;
    if (runs || std::chrono::steady_clock::now() > deadline) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(fd);
  return runs;
}

inline constexpr const char* kUnshareFailed = "ERROR: unshare(CLONE_NEWNET) failed";

// The child's text, or "ERROR: ..." when the child could not run or report
// (kUnshareFailed when the namespace could not be made). The child is killed
// after timeout.
inline std::string in_new_netns(const std::function<std::string()>& body,
                                std::chrono::seconds timeout = std::chrono::seconds(30)) {
  int fds[2];
  if (::pipe(fds) != 0) {
    return "ERROR: pipe";
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return "ERROR: fork";
  }
  if (child == 0) {
    ::close(fds[0]);
    std::string text;
    if (::unshare(CLONE_NEWNET) != 0) {
      text = kUnshareFailed;
    } else {
      text = body();
    }
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t n = ::write(fds[1], text.data() + written, text.size() - written);
      if (n <= 0) {
        break;
      }
      written += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    char buffer[4096];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) {
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      text = "ERROR: child timed out";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

}  // namespace lorvane::test
