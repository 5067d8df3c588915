// The far end of a veth pair in a network namespace of its own, kept by a forked
// child: the caller makes the pair in its namespace, the child takes one end,
// gives it an address and brings it and lo up, optionally prepares (opens a
// socket, say), tells the caller it is ready and then serves until it is killed,
// or without a serve step simply waits. Everything ends with the child, which is
// killed and reaped when this object goes away. Header only.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/support/netns_child.h"

namespace lorvane::test {

class netns_peer {
 public:
  // link: the end to move (it must exist in the caller's namespace); address:
  // "a.b.c.d/prefix". prepare returning false, or no namespace, leaves it not ready.
  netns_peer(const std::string& link, const std::string& address,
             const std::function<bool()>& prepare = {}, const std::function<void()>& serve = {}) {
    int to_peer[2];
    int from_peer[2];
    if (::pipe2(to_peer, O_CLOEXEC) != 0) {
      failure_ = "pipe";
      return;
    }
    if (::pipe2(from_peer, O_CLOEXEC) != 0) {
      ::close(to_peer[0]);
      ::close(to_peer[1]);
      failure_ = "pipe";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(to_peer[1]);
      ::close(from_peer[0]);
      char byte = 'u';
      if (::unshare(CLONE_NEWNET) != 0 || ::write(from_peer[1], &byte, 1) != 1 ||
          ::read(to_peer[0], &byte, 1) != 1) {  // returns once the link is here
        ::_exit(1);
      }
      run_program({"ip", "link", "set", "lo", "up"});
      run_program({"ip", "addr", "add", address, "dev", link});
      run_program({"ip", "link", "set", link, "up"});
      if (prepare && !prepare()) {
        ::_exit(1);
      }
      byte = 'r';
      if (::write(from_peer[1], &byte, 1) != 1) {
        ::_exit(1);
      }
      if (serve) {
        serve();
      } else {
        (void)!::read(to_peer[0], &byte, 1);  // returns at EOF, when the owner ends
      }
      ::_exit(0);
    }
    ::close(to_peer[0]);
    ::close(from_peer[1]);
    to_peer_ = to_peer[1];
    from_peer_ = from_peer[0];
    if (pid_ < 0) {
      failure_ = "fork";
      return;
    }
    char byte = 0;
    if (::read(from_peer_, &byte, 1) != 1) {
      failure_ = "no namespace";
    } else if (!run_program({"ip", "link", "set", link, "netns", std::to_string(pid_)})) {
      failure_ = "interface not moved";
    } else if (::write(to_peer_, "m", 1) != 1 || ::read(from_peer_, &byte, 1) != 1) {
      failure_ = "did not start";
    }
  }

  ~netns_peer() {
    if (pid_ > 0) {  // never -1: that would signal every process
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {to_peer_, from_peer_}) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }

  netns_peer(const netns_peer&) = delete;
  netns_peer& operator=(const netns_peer&) = delete;

  bool ready() const { return failure_.empty(); }
  // What went wrong, or empty when ready.
  const std::string& failure() const { return failure_; }

 private:
  pid_t pid_ = -1;
  int to_peer_ = -1;
  int from_peer_ = -1;
  std::string failure_;
};

}  // namespace lorvane::test
