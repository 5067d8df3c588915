// Test support for runs over real UDP: a private lab of network namespaces
// (scripts/netns-lab), lorvane-camsim started inside a camera namespace, and a
// GoogleTest fixture whose test body runs inside the lab's "pc" namespace.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lorvane::test {

// Why the lab cannot be made here (not root, no ip), or empty when it can.
std::string lab_unavailable_reason();

// One running lorvane-camsim. Stopped (SIGTERM, then SIGKILL) when destroyed.
class Camsim {
 public:
  Camsim(pid_t pid, std::string log_path, std::string output_path);
  ~Camsim();
  Camsim(const Camsim&) = delete;
  Camsim& operator=(const Camsim&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // Ends the program and returns its exit status (-1 when it had to be killed).
  int stop();
  bool running();

  // Every line of its datagram log so far.
  std::vector<nlohmann::json> log() const;
  // Log lines of one kind ("enquiry", "network", "reboot", "time", "other", "malformed").
  std::vector<nlohmann::json> log_of(const std::string& kind) const;
  // Waits until at least count lines of kind are logged; false after timeout.
  bool wait_for_log(const std::string& kind, std::size_t count,
                    std::chrono::milliseconds timeout) const;
  // What it printed on stdout and stderr.
  std::string output() const;

 private:
  pid_t pid_;
  std::string log_path_;
  std::string output_path_;
  int status_ = 0;
  bool ended_ = false;
};

// The lab: a pc namespace and `adapters` camera namespaces, each joined to the pc
// by one veth pair (pc side lvpc<i> 10.77.<i>.1/24, camera side lvcam<i> 10.77.<i>.2/24).
class Lab {
 public:
  struct Adapter {
    std::string camera_namespace;
    std::string pc_interface;
    std::string camera_interface;
    std::string pc_address;
    std::string camera_address;
  };

  // Throws std::runtime_error when the lab cannot be made.
  explicit Lab(int adapters);
  ~Lab();
  Lab(const Lab&) = delete;
  Lab& operator=(const Lab&) = delete;

  const std::string& id() const { return id_; }
  const std::string& pc_namespace() const { return pc_; }
  // Adapters counted from 1.
  const Adapter& adapter(int number) const {
    return adapters_.at(static_cast<std::size_t>(number - 1));
  }
  int adapter_count() const { return static_cast<int>(adapters_.size()); }
  // A scratch folder removed with the lab.
  const std::string& scratch() const { return scratch_; }

  // Starts lorvane-camsim in the camera namespace of adapter `number` with the
  // given options (a --log into the scratch folder is added) and waits until it
  // listens. Throws std::runtime_error when it does not start.
  std::unique_ptr<Camsim> start_camsim(int number, const std::vector<std::string>& options);

  // Runs fn on a thread of its own inside the camera namespace of adapter
  // `number` and waits for it; an exception from fn is thrown again here.
  void run_in_camera_namespace(int number, const std::function<void()>& fn);

  // Moves the calling thread into the pc namespace (threads it creates later
  // start there too) and back.
  void enter_pc();
  void leave_pc();

 private:
  std::string id_;
  std::string pc_;
  std::vector<Adapter> adapters_;
  std::string scratch_;
  int home_netns_ = -1;
  int camsims_started_ = 0;
};

// Fixture: makes the lab in SetUp and runs the test body inside its pc
// namespace; removes everything in TearDown, also after a failure. Skips when
// the lab cannot be made (not root). Override adapters() for more than one.
class NetnsLab : public ::testing::Test {
 protected:
  virtual int adapters() const { return 1; }
  void SetUp() override;
  void TearDown() override;

  Lab& lab() { return *lab_; }

 private:
  std::unique_ptr<Lab> lab_;
};

}  // namespace lorvane::test
