// The live search's hand-over from receiving to delivering: the receive thread
// reads the sockets as fast as datagrams arrive and queues them here; the delivery
// thread takes them in arrival order and reports them. The queue is bounded in
// datagrams and in bytes, so a flood cannot make it grow without limit: what does
// not fit is dropped, as a full socket buffer would drop it (the next enquiry
// brings a lost reply back).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "discovery/ip_address.h"

namespace unsi_vexo {

struct socket_counters;

struct received_datagram {
  // A datagram, or a note that an adapter's socket was opened or closed, queued in
  // its place among the datagrams so that the reader sees them in order.
  enum class kind : std::uint8_t { datagram, adapter_opened, adapter_closed };

  std::string bytes;
  unsi::ip_address nic;                 // the local address of the socket it arrived on
  std::int64_t when = 0;                // seconds since 1970 at reception
  socket_counters* counters = nullptr;  // the socket's counts, if it has any
  kind what = kind::datagram;
};

inline constexpr std::size_t queue_datagram_limit = 65536;
inline constexpr std::size_t queue_byte_limit = 16u << 20;

class reply_queue {
 public:
  explicit reply_queue(std::size_t datagram_limit = queue_datagram_limit,
                       std::size_t byte_limit = queue_byte_limit);

  // Appends the batch in order as far as it fits and empties it. Returns how many
  // datagrams were dropped. Nothing is added after close().
  std::size_t push(std::vector<received_datagram>& batch);
  // Appends one note (or datagram) past the bounds: notes are never dropped.
  void push_note(received_datagram note);
  // Waits until datagrams are queued or the queue is closed; moves every queued
  // datagram into out (replacing its content) in arrival order. False once closed.
  bool take(std::deque<received_datagram>& out);
  // Wakes the taker and discards what is queued; take() returns false from now on.
  void close();

  std::size_t dropped() const;
  std::size_t peak() const;  // the most datagrams queued at once

 private:
  const std::size_t datagram_limit_;
  const std::size_t byte_limit_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<received_datagram> queued_;
  std::size_t bytes_ = 0;
  std::size_t dropped_ = 0;
  std::size_t peak_ = 0;
  bool closed_ = false;
};

}  // namespace unsi_vexo
