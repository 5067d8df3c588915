/*
 * Starts child programs with fork and exec and collects their ends. Argument and environment
 * arrays are built before the fork, so the child only has to switch namespace, redirect its
 * streams and exec. A pid from start_in_netns still has to be reaped, for which wait_or_kill
 * serves, while run_capture reaps its own child.
 */
#include "tests/support/lab_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace lorvane::test {

namespace {

// The pointers lead into the strings' own buffers, so texts must outlive the result and stay
// unchanged. The closing null is what exec needs to find the end: two strings give three pointers.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& t : texts)
    pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t start_in_netns(const std::string& netns, const std::vector<std::string>& args,
                     const LabProcessOptions& options) {
  if (args.empty())
    throw std::runtime_error("start_in_netns: no program");
  std::vector<std::string> arg_texts = args;
  std::vector<std::string> env_texts =
      options.env != nullptr ? *options.env : std::vector<std::string>{};
  const std::vector<char*> argv = pointers_to(arg_texts);
  const std::vector<char*> envp = pointers_to(env_texts);
  // An env that points to an empty vector gives the child no variables at all; only a null env
  // hands on the test's own.
  char* const* const environment = options.env != nullptr ? envp.data() : environ;

  const std::string path = "/run/netns/" + netns;
  const int ns = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (ns < 0)
    throw std::runtime_error("open " + path + ": " + std::strerror(errno));
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    if (setns(ns, CLONE_NEWNET) != 0)
      _exit(126);
    // dup2 leaves the copy without close-on-exec, so a descriptor opened with O_CLOEXEC still
    // reaches the program as its stream.
    if (options.in >= 0)
      dup2(options.in, STDIN_FILENO);
    if (options.out >= 0)
      dup2(options.out, STDOUT_FILENO);
    if (options.err >= 0)
      dup2(options.err, STDERR_FILENO);
    if (options.new_session)
      setsid();
    // execve returns only on failure. Exit code 127 then means the program did not start, 126 that
    // the namespace could not be joined.
    execve(argv[0], argv.data(), environment);
    _exit(127);
  }
  close(ns);
  if (pid < 0)
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  return pid;
}

std::string run_capture(const std::vector<std::string>& args) {
  if (args.empty())
    throw std::runtime_error("run_capture: no program");
  std::vector<std::string> arg_texts = args;
  const std::vector<char*> argv = pointers_to(arg_texts);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  const pid_t pid = fork();
  if (pid < 0) {
    const int error = errno;
    close(out[0]);
    close(out[1]);
    throw std::runtime_error(std::string("fork: ") + std::strerror(error));
  }
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While the parent holds a write end, the read loop below would never see end of file.
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  // Reading comes before waitpid because a child that fills the pipe blocks until somebody empties
  // it.
  while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0)
      text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The message carries the raw wait status, so an exit code of 1 appears as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    const std::string what = args.size() > 1 ? args[0] + " " + args[1] : args[0];
    throw std::runtime_error(what + " failed (status " + std::to_string(status) + ")");
  }
  return text;
}

int wait_or_kill(pid_t pid, std::chrono::milliseconds timeout) {
  if (pid <= 0)  // never signal a process group or every process
    return -1;
  const auto limit = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (true) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR)
      return -1;
    // The child is polled before the clock is checked, so even a zero timeout reports one that has
    // already ended.
    if (std::chrono::steady_clock::now() >= limit) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be ignored, so this blocking wait ends and leaves no zombie.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace lorvane::test
