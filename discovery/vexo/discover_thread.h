// One continuous search: a receive thread that runs the search's own I/O service
// (sends the enquiry on every adapter, re-sends it every 5 s, reads every reply and
// reports it to the host) and an expiry thread that asks the host every 5 s to
// forget cameras silent for more than 60 s.
//
// Lifetime: held by a shared pointer in the module's map from start to stop. All
// socket and timer handlers run on the receive thread, one at a time; the expiry
// thread touches only the stop flag and the host. stop() joins both threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "discovery/adapter_info.h"
#include "discovery/async_host_interface.h"
#include "discovery/module_id.h"
#include "discovery/vexo/adapter_socket.h"

#include <boost/asio/steady_timer.hpp>

namespace unsi_vexo {

inline constexpr int resend_period_ms = 5000;
inline constexpr int first_expiry_check_ms = 1000;
inline constexpr int expiry_period_ms = 5000;
inline constexpr int silence_seconds = 60;

class discover_thread {
 public:
  discover_thread(unsi::async_host_interface* host, const unsi::ip_address& nic,
                  const unsi::module_id& module);
  ~discover_thread();
  discover_thread(const discover_thread&) = delete;
  discover_thread& operator=(const discover_thread&) = delete;

  // Starts the receive thread, then the expiry thread. Throws std::system_error when
  // a thread cannot be created (nothing is left running then).
  void start();
  // Sets the stop flag, joins the expiry thread, stops the I/O service and joins the
  // receive thread. Safe to call more than once.
  void stop();

 private:
  void receive_main();
  void expiry_main();
  void prepare_sockets();
  void send_enquiry(adapter_socket& s);
  void start_receive(const std::shared_ptr<adapter_socket>& s);
  // Parses the datagram in s's buffer and reports a well-formed reply to the host.
  void take_reply(const adapter_socket& s, std::size_t size);
  void arm_timer(int milliseconds);

  std::atomic<bool> stop_flag_{false};
  boost::asio::io_context io_;
  boost::asio::steady_timer timer_;
  unsi::async_host_interface* host_;
  boost::asio::ip::udp::endpoint broadcast_;
  std::string enquiry_;
  std::thread receive_thread_;
  std::thread expiry_thread_;
  unsi::module_id module_;
  unsi::ip_address nic_;
  std::vector<unsi::adapter_info> adapters_;
  socket_list sockets_;
  // Reused for every reply: only the receive thread touches it.
  unsi::device_info reply_;
  // Wakes the expiry thread's sleep when the search stops.
  std::mutex sleep_lock_;
  std::condition_variable sleep_wake_;
};

}  // namespace unsi_vexo
