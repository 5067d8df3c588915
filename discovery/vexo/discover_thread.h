// One continuous search, on three threads of its own:
// - the receive thread runs the search's I/O service: it sends the enquiry on
//   every adapter, re-sends it once every enquiry period (comlib/enquiry_period.h)
//   and reads every datagram as soon as it arrives into a bounded queue
//   (reply_queue.h), never waiting for a report.
//   Before each enquiry it reads the adapter list again: an adapter or address
//   that appeared gets a socket (and the enquiry at once), an adapter whose address
//   or interface changed gets a new one, and the socket of one that went is closed
//   (its cameras then fall silent and expire as any silent camera does). A re-read
//   each cycle rather than the system's address events: the enquiry goes out only
//   once a cycle anyway, so an earlier socket would hear nothing more; the list is
//   exact at every cycle with no event to miss, and no extra socket or thread;
// - the delivery thread takes the queued datagrams in arrival order, reads each
//   camera reply and reports it to the host, one at a time;
// - the expiry thread asks the host every 5 s to forget cameras silent for more
//   than 60 s.
// Receiving apart from delivering lets a burst of thousands of replies be taken
// off the socket while the application handles the reports.
//
// Lifetime: held by a shared pointer in the module's map from start to stop.
// stop() sets the stop flag (no report starts after that, except one already in
// progress, which it waits for), then joins the three threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "comlib/enquiry_period.h"
#include "discovery/adapter_info.h"
#include "discovery/async_host_interface.h"
#include "discovery/module_id.h"
#include "discovery/vexo/adapter_socket.h"
#include "discovery/vexo/model_cache.h"
#include "discovery/vexo/reply_queue.h"

#include <boost/asio/steady_timer.hpp>

namespace unsi_vexo {

inline constexpr int resend_period_ms = comlib::enquiry_period_ms;
inline constexpr int first_expiry_check_ms = 1000;
inline constexpr int expiry_period_ms = 5000;
inline constexpr int silence_seconds = 60;

// The time between two enquiries (and two reads of the adapter list) of the searches
// started from now on; resend_period_ms unless a test shortens it.
extern std::atomic<int> search_cycle_ms;
// How many datagrams the queue between receiving and delivering holds, for the
// searches started from now on; queue_datagram_limit unless a test lowers it.
extern std::atomic<std::size_t> live_queue_datagrams;

class discover_thread {
 public:
  // models, when given, learns the model of every camera reply (it must outlive
  // the search).
  discover_thread(unsi::async_host_interface* host, const unsi::ip_address& nic,
                  const unsi::module_id& module, model_cache* models = nullptr);
  ~discover_thread();
  discover_thread(const discover_thread&) = delete;
  discover_thread& operator=(const discover_thread&) = delete;

  // Starts the receive, delivery and expiry threads. Throws std::system_error when
  // a thread cannot be created (nothing is left running then).
  void start();
  // Sets the stop flag, ends the receive thread, then waits for a report in
  // progress and joins the delivery and expiry threads. Safe to call more than
  // once. Called on one of the search's own threads (from inside a report) it
  // stops everything but joins nothing; the module refuses that case first.
  void stop();
  // True on the search's receive, delivery or expiry thread.
  bool runs_here() const;
  // What the search has counted so far, adapter by adapter. Any thread.
  unsi::search_counters counters() const;

 private:
  void receive_main();
  void delivery_main();
  void expiry_main();
  // Brings the socket list in line with the adapter list; the sockets it opened go
  // to opened (also when queuing a note throws after the new list was swapped in).
  void refresh_sockets(socket_list& opened);
  socket_counters* counters_for(const adapter_socket& s);
  void close_socket(adapter_socket& s);
  // Queues a note that the socket on nic was opened or closed, among the datagrams.
  void tell(received_datagram::kind what, const unsi::ip_address& nic);
  void send_enquiries();
  void send_enquiry(adapter_socket& s);
  void start_receive(const std::shared_ptr<adapter_socket>& s);
  // Queues a datagram read from s when its framing can be a reply.
  void keep(const adapter_socket& s, const std::uint8_t* data, std::size_t size, std::int64_t now);
  // Reads one queued datagram and reports a camera reply to the host.
  void deliver(const received_datagram& d);
  void arm_timer(int milliseconds);
  // One enquiry cycle: the adapter list read again, the enquiry sent, receives started on the
  // sockets just opened, the next cycle armed.
  void run_cycle();

  std::atomic<bool> stop_flag_{false};
  boost::asio::io_context io_;
  boost::asio::steady_timer timer_;
  unsi::async_host_interface* host_;
  boost::asio::ip::udp::endpoint broadcast_;
  std::string enquiry_;
  std::thread receive_thread_;
  std::thread delivery_thread_;
  std::thread expiry_thread_;
  unsi::module_id module_;
  unsi::ip_address nic_;
  model_cache* models_;
  std::vector<unsi::adapter_info> adapters_;
  socket_list sockets_;
  // One entry per adapter (interface name and address) that had a socket; kept for
  // the whole search, so queued datagrams may point at them. Added to by the
  // receive thread, read by anyone under the lock.
  mutable std::mutex counters_lock_;
  std::deque<socket_counters> counters_;
  std::atomic<std::uint64_t> cycles_{0};
  const int cycle_ms_;
  reply_queue queue_{std::max<std::size_t>(1, live_queue_datagrams.load())};
  // Datagrams read in one turn of a socket, handed to the queue together.
  std::vector<received_datagram> batch_;
  // Reused for every reply: only the delivery thread touches it.
  unsi::device_info reply_;
  // Wakes the expiry thread's sleep when the search stops.
  std::mutex sleep_lock_;
  std::condition_variable sleep_wake_;
};

}  // namespace unsi_vexo
