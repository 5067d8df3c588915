#include "tests/tools/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/lab_process.h"
#include "tests/support/scratch_files.h"

extern char** environ;

namespace lorvane::test {
namespace {

std::atomic<int> g_runs{0};
std::atomic<bool> g_quick{false};

}  // namespace

void UseQuickClockCli() {
  g_quick = true;
}

CliProcess::CliProcess(const std::string& netns, const std::vector<std::string>& args,
                       const std::vector<std::string>& env, const std::string& stdin_text,
                       const std::string& folder) {
  const std::string name = folder + "/cli" + std::to_string(++g_runs);
  out_path_ = name + ".out";
  err_path_ = name + ".err";
  const std::string in_path = name + ".in";
  write_file(in_path, stdin_text);

  std::vector<std::string> arg_texts{g_quick ? LORVANE_CLI_QUICK : LORVANE_CLI};
  arg_texts.insert(arg_texts.end(), args.begin(), args.end());
  std::vector<std::string> env_texts;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "LORVANE_PASSWORD=", 17) != 0)
      env_texts.emplace_back(*e);
  }
  env_texts.insert(env_texts.end(), env.begin(), env.end());
  const int in = open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const auto close_all = [&] {
    for (const int fd : {in, out, err}) {
      if (fd >= 0)
        close(fd);
    }
  };
  if (in < 0 || out < 0 || err < 0) {
    close_all();
    throw std::runtime_error("cannot prepare lorvane-cli in " + netns);
  }
  try {
    // No terminal: a missing password must not be asked on the test's console.
    pid_ =
        start_in_netns(netns, arg_texts,
                       {.in = in, .out = out, .err = err, .env = &env_texts, .new_session = true});
  } catch (...) {
    close_all();
    throw;
  }
  close_all();
}

CliProcess::~CliProcess() {
  if (!exit_code_)
    wait(std::chrono::milliseconds(0));
}

void CliProcess::signal(int number) const {
  // After the child is reaped, the system may give its pid to another process.
  if (!exit_code_)
    kill(pid_, number);
}

int CliProcess::wait(std::chrono::milliseconds timeout) {
  if (exit_code_)
    return *exit_code_;
  exit_code_ = wait_or_kill(pid_, timeout);
  return *exit_code_;
}

std::string CliProcess::out() const {
  return read_file(out_path_);
}

std::string CliProcess::err() const {
  return read_file(err_path_);
}

bool CliProcess::wait_for_out(const std::function<bool(const std::string&)>& ready,
                              std::chrono::milliseconds timeout) {
  const auto limit = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (ready(out()))
      return true;
    int status = 0;
    // WNOHANG gives 0 while the child runs. A reaped child cannot be waited for twice, so its code
    // is stored for wait: exit(3) gives 3, death by a signal -1.
    if (!exit_code_ && waitpid(pid_, &status, WNOHANG) == pid_)
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The last check reads the file again, as the child may have written between the first read
    // and its end.
    if (exit_code_ || std::chrono::steady_clock::now() >= limit)
      return ready(out());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

CliResult RunCli(const std::string& netns, const std::vector<std::string>& args,
                 const std::vector<std::string>& env, const std::string& folder,
                 const std::string& stdin_text, std::chrono::milliseconds timeout) {
  CliProcess process(netns, args, env, stdin_text, folder);
  CliResult result;
  result.exit_code = process.wait(timeout);
  result.out = process.out();
  result.err = process.err();
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  // "a\n\nb\n" gives a, an empty line and b; the last newline adds no line.
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

std::vector<std::string> WholeLines(const std::string& text) {
  const std::size_t end = text.rfind('\n');
  return end == std::string::npos ? std::vector<std::string>{} : Lines(text.substr(0, end + 1));
}

}  // namespace lorvane::test
