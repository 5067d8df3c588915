// The built-in camera module: continuous and one-shot searches and the three
// commands of the camera protocol over UDP.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "comlib/id_pool.h"
#include "discovery/adapter_info.h"
#include "discovery/dm.h"
#include "discovery/module_id.h"
#include "discovery/vexo/model_cache.h"

namespace unsi_vexo {

class discover_thread;
struct adapter_socket;

inline constexpr int preliminary_search_seconds = 5;
inline constexpr int answer_wait_ms = 10000;

// Answer states of the commands.
inline constexpr int state_ack = 0;
inline constexpr int state_nak = 1;
inline constexpr int state_waiting = 2;
inline constexpr int state_timeout = 3;

class dm_vexo : public unsi::dm {
 public:
  dm_vexo();
  ~dm_vexo() override;
  dm_vexo(const dm_vexo&) = delete;
  dm_vexo& operator=(const dm_vexo&) = delete;

  // The id under which the framework registers this module.
  static unsi::module_id id();

  unsigned start_discover(unsi::async_host_interface* host, const unsi::ip_address& nic) override;
  void stop_discover(unsigned id) override;
  bool discover_counters(unsigned id, unsi::search_counters& out) override;
  int counted_search(unsi::search_callback callback, void* user, const unsi::ip_address& nic,
                     int timeout_seconds, unsi::search_counters& counters) override;
  int search(unsi::search_callback callback, void* user, const unsi::ip_address& nic,
             int timeout_seconds) override;
  int reboot(const unsi::ip_address& nic, const unsi::network_setting& setting) override;
  int set_network(const unsi::ip_address& nic, const unsi::network_setting& setting) override;
  int set_time(const unsi::ip_address& nic, const unsi::time_setting& setting) override;
  bool find_device(const unsi::ip_address& nic, const std::uint8_t mac[6], int timeout_seconds,
                   unsi::device_info& out) override;
  int tie_socket(int fd, const char* interface_name) override;
  void request_search_buffer(int fd) override;

  // The model cache, learnt from every camera reply of every search.
  model_cache& models() { return models_; }
  // Sockets of one-shot operations still held; none between operations.
  std::size_t oneshot_sockets() const;

 private:
  struct command {
    std::string request;
    std::string mac_lower;  // what the answer must name
    int* state;
    bool stop_at_bind_failure;
  };

  // The one-shot search; with until, it ends as soon as that MAC has answered.
  int search_locked(const unsi::search_callback& callback, void* user, const unsi::ip_address& nic,
                    int timeout_seconds, const std::uint8_t* until = nullptr,
                    unsi::search_counters* counters = nullptr);
  // Makes sure the model of mac is cached; false when the camera stays unknown.
  bool learn_model(const unsi::ip_address& nic, const std::uint8_t mac[6], std::string& model);
  // Broadcasts the request on the selected adapters and waits for the answer;
  // returns the final answer state.
  int run_command(const unsi::ip_address& nic, const command& c);

  // The result codes of one command for a refusal, a time-out (also when the camera
  // does not answer the enquiry) and no usable answer.
  struct command_results {
    int refused;
    int timeout;
    int no_answer;
  };
  // Builds the request for the camera's MAC text as its model wants it; returns
  // result_ok, or the code that ends the command unsent.
  using request_builder = std::function<int(const std::string& target, std::string& request)>;
  // What every command does, one at a time with the other one-shot operations:
  // learns the camera's model (it sets the case of the MAC text), builds the
  // request, broadcasts it, waits for the answer in state and gives its result code.
  int run_request(const unsi::ip_address& nic, const std::uint8_t mac[6], int& state,
                  bool stop_at_bind_failure, const command_results& results,
                  const request_builder& build);

  // Before the searches: they learn into it until they are stopped.
  model_cache models_;
  std::map<unsigned, std::shared_ptr<discover_thread>> searches_;
  std::mutex searches_lock_;
  comlib::id_pool<unsigned, 1, 1000> ids_;

  // One-shot operations (search and commands) share these and run one at a time.
  mutable std::mutex oneshot_lock_;
  std::vector<unsi::adapter_info> adapters_;
  std::vector<std::shared_ptr<adapter_socket>> sockets_;
  int reboot_state_ = state_waiting;
  int time_state_ = state_waiting;
  int network_state_ = state_waiting;
};

}  // namespace unsi_vexo
