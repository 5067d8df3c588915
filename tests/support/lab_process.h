// A program started in a named network namespace (/run/netns/<name>) with its
// standard streams set, and its end awaited with a time limit. Shared by the
// simulator and the CLI runs of the lab tests.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace lorvane::test {

struct LabProcessOptions {
  int in = -1;  // descriptors for the child's streams; -1 keeps the test's own
  int out = -1;
  int err = -1;
  const std::vector<std::string>* env = nullptr;  // the whole environment; null inherits
  bool new_session = false;                       // detached from the terminal
};

// Forks and runs args (args[0] a path, no shell) inside namespace netns. Returns
// the child's pid; throws std::runtime_error when the namespace cannot be opened
// or fork fails. The descriptors in options stay the caller's to close.
pid_t start_in_netns(const std::string& netns, const std::vector<std::string>& args,
                     const LabProcessOptions& options = {});

// Runs a program (args[0] a path, no shell) in this namespace and returns its
// standard output; throws std::runtime_error when it cannot run or does not exit 0.
std::string run_capture(const std::vector<std::string>& args);

// Waits for pid's end and returns its exit code; -1 when a signal ended it, when
// it could not be waited for, or when it was still running after timeout and had
// to be killed.
int wait_or_kill(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace lorvane::test
