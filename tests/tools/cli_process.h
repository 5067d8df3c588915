// lorvane-cli started as a separate process inside a lab namespace, with its
// standard output and error captured in files and its standard input fed from
// a text.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/quick_search_clock.h"

namespace lorvane::test {

// From now on the processes run the tests' build of lorvane-cli whose live search runs
// kQuickClockRate times faster (quick_search_clock.h): its periods are the program's, each
// passing in a tenth of the time. Without this call they run the program itself.
void UseQuickClockCli();

struct CliResult {
  int exit_code = -1;  // -1 when it had to be killed
  std::string out;
  std::string err;
};

class CliProcess {
 public:
  // Starts lorvane-cli with args inside network namespace `netns` (a name under
  // /run/netns). env holds extra NAME=VALUE entries; LORVANE_PASSWORD is never
  // inherited from the test. Output files go to folder.
  CliProcess(const std::string& netns, const std::vector<std::string>& args,
             const std::vector<std::string>& env, const std::string& stdin_text,
             const std::string& folder);
  ~CliProcess();
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // Waits for the end; kills it after timeout. Returns the exit code (-1 killed).
  int wait(std::chrono::milliseconds timeout);
  std::string out() const;
  std::string err() const;
  // Waits until the output so far satisfies ready; false after timeout or when
  // the process ended without it.
  bool wait_for_out(const std::function<bool(const std::string&)>& ready,
                    std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  std::string out_path_;
  std::string err_path_;
};

// Runs lorvane-cli to its end (at most timeout) and returns what it printed.
CliResult RunCli(const std::string& netns, const std::vector<std::string>& args,
                 const std::vector<std::string>& env, const std::string& folder,
                 const std::string& stdin_text = "",
                 std::chrono::milliseconds timeout = std::chrono::seconds(40));

// Lines of a text, without their "\n".
std::vector<std::string> Lines(const std::string& text);
// The lines that have their "\n" already: the output of a program still running may end
// inside a line it is writing.
std::vector<std::string> WholeLines(const std::string& text);

}  // namespace lorvane::test
