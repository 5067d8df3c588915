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
  std::vector<std::string> arg_texts = args;
  std::vector<std::string> env_texts =
      options.env != nullptr ? *options.env : std::vector<std::string>{};
  const std::vector<char*> argv = pointers_to(arg_texts);
  const std::vector<char*> envp = pointers_to(env_texts);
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
    if (options.in >= 0)
      dup2(options.in, STDIN_FILENO);
    if (options.out >= 0)
      dup2(options.out, STDOUT_FILENO);
    if (options.err >= 0)
      dup2(options.err, STDERR_FILENO);
    if (options.new_session)
      setsid();
    execve(argv[0], argv.data(), environment);
    _exit(127);
  }
  close(ns);
  if (pid < 0)
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  return pid;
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
    if (std::chrono::steady_clock::now() >= limit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace lorvane::test
