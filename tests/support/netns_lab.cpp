/*
 * Builds the lab by running the netns-lab script and reading the names it prints, then starts
 * simulators in the camera namespaces and follows them through files in a scratch folder. Network
 * namespaces belong to threads here: enter_pc moves the calling thread, while
 * run_in_camera_namespace uses a short-lived one. The fixture ties this together, entering the pc
 * namespace after the lab is made and leaving it through the Lab destructor.
 */
#include "tests/support/netns_lab.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/lab_process.h"
#include "tests/support/scratch_files.h"

#ifndef LORVANE_NETNS_LAB
#error "LORVANE_NETNS_LAB must name scripts/netns-lab"
#endif
#ifndef LORVANE_CAMSIM
#error "LORVANE_CAMSIM must name the lorvane-camsim binary"
#endif

namespace lorvane::test {

namespace {

std::string errno_text(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// The caller owns the returned descriptor and must close it.
int open_netns(const std::string& name) {
  const std::string path = "/run/netns/" + name;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw std::runtime_error(errno_text("open " + path));
  return fd;
}

}  // namespace

// The first failed check gives the reason. Only the three fixed paths are tried for ip; PATH is
// not consulted.
std::string lab_unavailable_reason() {
  if (geteuid() != 0)
    return "needs root to create network namespaces (run the net tests as root)";
  if (access("/usr/sbin/ip", X_OK) != 0 && access("/sbin/ip", X_OK) != 0 &&
      access("/usr/bin/ip", X_OK) != 0) {
    return "needs the ip command (iproute2)";
  }
  if (access(LORVANE_CAMSIM, X_OK) != 0)
    return "lorvane-camsim is not built";
  return {};
}

// ---------------------------------------------------------------------------

Camsim::Camsim(pid_t pid, std::string log_path, std::string output_path)
    : pid_(pid), log_path_(std::move(log_path)), output_path_(std::move(output_path)) {}

Camsim::~Camsim() {
  stop();
}

void Camsim::signal(int number) const {
  // Once the child is reaped the kernel may give its pid to another process, so no signal is sent
  // after that.
  if (!ended_)
    kill(pid_, number);
}

bool Camsim::running() {
  if (ended_)
    return false;
  int status = 0;
  // A successful waitpid reaps the child and can't be repeated, so the exit status is kept here
  // for a later stop().
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
  }
  return true;
}

int Camsim::stop() {
  // Repeated calls return the stored status, which lets the destructor follow an explicit stop().
  if (ended_)
    return status_;
  kill(pid_, SIGTERM);
  status_ = wait_or_kill(pid_, std::chrono::seconds(5));
  ended_ = true;
  return status_;
}

// The file is read from its start on each call, so the result holds the whole history and not just
// what is new.
std::vector<nlohmann::json> Camsim::log() const {
  std::vector<nlohmann::json> lines;
  std::ifstream in(log_path_);
  std::string line;
  while (std::getline(in, line)) {
    // A line still being written has no newline yet and may not parse.
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded())
      lines.push_back(std::move(parsed));
  }
  return lines;
}

std::vector<nlohmann::json> Camsim::log_of(const std::string& kind) const {
  std::vector<nlohmann::json> lines;
  for (auto& line : log()) {
    if (line.value("kind", "") == kind)
      lines.push_back(std::move(line));
  }
  return lines;
}

// The count covers everything logged since the program started. With two lines of a kind already
// there, waiting for the next one takes a count of 3; a count of 2 returns at once.
bool Camsim::wait_for_log(const std::string& kind, std::size_t count,
                          std::chrono::milliseconds timeout) const {
  const auto limit = std::chrono::steady_clock::now() + timeout;
  while (log_of(kind).size() < count) {
    if (std::chrono::steady_clock::now() > limit)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string Camsim::output() const {
  return read_file(output_path_);
}

// ---------------------------------------------------------------------------

Lab::Lab(int adapters) {
  // The script answers in KEY=value lines. Each is split at its first equals sign, so a value may
  // contain more of them, and lines without one are ignored.
  const std::string text =
      run_capture({LORVANE_NETNS_LAB, "up", "--adapters", std::to_string(adapters), "--prefix", "t",
                   "--owner-pid", std::to_string(getpid())});
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos)
      values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  id_ = values["LAB"];
  pc_ = values["PC_NS"];
  if (id_.empty() || pc_.empty())
    throw std::runtime_error("netns-lab up printed no lab");
  // Keys are numbered from 1, as in CAM_NS1 and PC_IF1. The initialisers follow the field order of
  // Adapter, and a key that was not printed yields an empty string.
  for (int i = 1; i <= adapters; ++i) {
    const std::string n = std::to_string(i);
    adapters_.push_back({values["CAM_NS" + n], values["PC_IF" + n], values["CAM_IF" + n],
                         values["PC_ADDR" + n], values["CAM_ADDR" + n]});
  }
  // mkdtemp overwrites the six X characters in place, so this must be a writable array.
  char folder[] = "/tmp/lorvane-lab-XXXXXX";
  if (mkdtemp(folder) == nullptr)
    throw std::runtime_error(errno_text("mkdtemp"));
  scratch_ = folder;
}

Lab::~Lab() {
  // The thread goes home before the namespaces are taken down. setns affects only the calling
  // thread, so the lab has to be destroyed on the thread that entered it.
  leave_pc();
  try {
    run_capture({LORVANE_NETNS_LAB, "down", id_});
  } catch (const std::exception&) {
    // The watcher started with the lab removes it when this process ends.
  }
  // Setting LORVANE_KEEP_LAB to anything, even an empty value, keeps the logs and outputs for
  // inspection.
  if (!scratch_.empty() && std::getenv("LORVANE_KEEP_LAB") == nullptr) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
}

std::unique_ptr<Camsim> Lab::start_camsim(int number, const std::vector<std::string>& options) {
  const Adapter& where = adapter(number);
  // The counter gives each simulator its own files, camsim1.log, camsim2.log and so on, even when
  // several run on one adapter.
  const std::string name = scratch_ + "/camsim" + std::to_string(++camsims_started_);
  const std::string ready = name + ".ready";
  const std::string log = name + ".log";
  const std::string output = name + ".out";
  std::vector<std::string> args{LORVANE_CAMSIM, "--log", log, "--ready-file", ready};
  args.insert(args.end(), options.begin(), options.end());

  // Both output streams share this one descriptor and so one file offset, which keeps them from
  // overwriting each other.
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0)
    throw std::runtime_error(errno_text("open " + output));
  pid_t pid = -1;
  try {
    pid = start_in_netns(where.camera_namespace, args, {.out = out, .err = out});
  } catch (...) {
    close(out);
    throw;
  }
  // The child has its own copies by now.
  close(out);
  // The object takes over the pid before the wait begins, so the throw below also stops and reaps
  // the program.
  auto camsim = std::make_unique<Camsim>(pid, log, output);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (access(ready.c_str(), F_OK) != 0) {
    // Checking running() reports an early exit at once, such as 127 from a failed exec, instead of
    // after the full ten seconds.
    if (!camsim->running() || std::chrono::steady_clock::now() > limit) {
      throw std::runtime_error("lorvane-camsim did not start: " + camsim->output());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return camsim;
}

void Lab::run_in_camera_namespace(int number, const std::function<void()>& fn) {
  const int netns = open_netns(adapter(number).camera_namespace);
  std::exception_ptr failure;
  // A separate thread spares the caller the namespace change. An exception leaving it would
  // terminate the process, so it is carried across in failure, which is read only after the join.
  std::thread worker([&] {
    try {
      // The namespace belongs to this thread only; it ends with the thread.
      if (setns(netns, CLONE_NEWNET) != 0)
        throw std::runtime_error(errno_text("setns"));
      fn();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  worker.join();
  close(netns);
  if (failure)
    std::rethrow_exception(failure);
}

void Lab::enter_pc() {
  // The home namespace is recorded only on the first entry; a second call would otherwise store
  // the pc namespace as home. The path goes by thread id because /proc/self/ns describes the main
  // thread.
  if (home_netns_ < 0) {
    const std::string self = "/proc/self/task/" + std::to_string(syscall(SYS_gettid)) + "/ns/net";
    home_netns_ = open(self.c_str(), O_RDONLY | O_CLOEXEC);
    if (home_netns_ < 0)
      throw std::runtime_error(errno_text("open " + self));
  }
  const int pc = open_netns(pc_);
  const int result = setns(pc, CLONE_NEWNET);
  close(pc);
  if (result != 0)
    throw std::runtime_error(errno_text("setns into " + pc_));
}

void Lab::leave_pc() {
  if (home_netns_ < 0)
    return;
  setns(home_netns_, CLONE_NEWNET);
  close(home_netns_);
  // Resetting to -1 makes a second call harmless and lets a later enter_pc record its home afresh.
  home_netns_ = -1;
}

// ---------------------------------------------------------------------------

void NetnsLab::SetUp() {
  const std::string why = lab_unavailable_reason();
  if (!why.empty())
    GTEST_SKIP() << why;
  lab_ = std::make_unique<Lab>(adapters());
  lab_->enter_pc();
}

void NetnsLab::TearDown() {
  lab_.reset();
}

}  // namespace lorvane::test
