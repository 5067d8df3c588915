// One UDP socket per local adapter, as every search and command of the module
// uses them. On Linux a socket bound to a unicast address never sees broadcast
// answers, so each socket is bound to 0.0.0.0 port 0 and tied to its adapter's
// interface (SO_BINDTODEVICE): it sends out of that interface with the adapter's
// address as source and receives unicast and broadcast answers from it alone.
// Before Linux 5.7 an unprivileged process may not tie a socket to an interface;
// the socket is then bound to the adapter's address (unicast answers only) and
// the front end is told (notices.h).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <utility>  // before Asio: Boost 1.74 under C++20

#include "discovery/adapter_info.h"
#include "discovery/search_counters.h"
#include "discovery/vexo/messages.h"

namespace unsi_vexo {

// The counts of one adapter's socket (search_counters.h). Each count has a single
// writer thread, so it is bumped with a plain load and store; any thread may read.
struct socket_counters {
  socket_counters(std::string adapter_name, const unsi::ip_address& adapter_address)
      : name(std::move(adapter_name)), address(adapter_address) {}

  const std::string name;
  const unsi::ip_address address;
  std::atomic<bool> open{false};
  // Written by the thread that reads the socket.
  std::atomic<std::uint64_t> sent{0};
  std::atomic<std::uint64_t> received{0};
  std::atomic<std::uint64_t> unframed{0};  // refused before queuing: not framed as a reply
  std::atomic<std::uint64_t> dropped{0};
  // Written by the thread that reads the replies.
  std::atomic<std::uint64_t> read{0};
  std::atomic<std::uint64_t> unreadable{0};  // framed, but not a camera reply

  unsi::adapter_counters snapshot() const;
};

inline void bump(std::atomic<std::uint64_t>& count, std::uint64_t by = 1) {
  count.store(count.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
}

// Room for reading many waiting datagrams with one system call (receive_many).
struct burst_buffers;

struct adapter_socket {
  explicit adapter_socket(boost::asio::io_context& io);
  ~adapter_socket();
  adapter_socket(const adapter_socket&) = delete;
  adapter_socket& operator=(const adapter_socket&) = delete;

  boost::asio::ip::udp::socket socket;
  unsi::ip_address nic;  // the adapter's address: reported as the NIC address
  std::string name;      // the adapter's interface name (empty: an address only)
  std::uint32_t index = 0;
  socket_counters* counters = nullptr;  // where its traffic is counted, if anywhere
  bool failed = false;                  // a receive ended with an error
  std::array<std::uint8_t, max_datagram> buffer{};
  std::unique_ptr<burst_buffers> burst;  // made on the first receive_many
};

using socket_list = std::vector<std::shared_ptr<adapter_socket>>;

inline constexpr unsigned short camera_port = 2380;
inline constexpr int search_receive_buffer = 1048576;

// 255.255.255.255 port 2380.
boost::asio::ip::udp::endpoint broadcast_endpoint();

// The adapters to work through: every local adapter when nic is 0.0.0.0, else the
// one adapter with that address (only the address when no local adapter has it).
std::vector<unsi::adapter_info> select_adapters(const unsi::ip_address& nic);
// The same; false (and adapters empty) when the system's list cannot be read.
bool select_adapters(const unsi::ip_address& nic, std::vector<unsi::adapter_info>& adapters);

// Ties fd to the interface name (SO_BINDTODEVICE); 0 or -1 as setsockopt. Tests put
// a refusing stand-in here to play an older kernel.
using bind_to_device_function = int (*)(int fd, const char* interface_name);
extern bind_to_device_function bind_to_device;

// Sets the receive buffer size option, forcing it past the system cap where allowed.
void request_receive_buffer(int fd, int size);

// Opens s for IPv4 with broadcasting allowed (and the large receive buffer when
// asked) and binds it to adapter. Returns false when the binding fails; the socket
// stays open so that a caller that ignores the failure can still send.
bool open_adapter_socket(adapter_socket& s, const unsi::adapter_info& adapter,
                         bool large_receive_buffer);

// Replies of a burst reach a socket faster than one trip through the I/O service
// per datagram can take them. After a completed receive, the handlers read what is
// already waiting straight from the socket, at most this many at a time so that
// timers and stops still get their turn.
inline constexpr int drain_limit = 256;

// Reads one datagram that is already waiting on s into its buffer without blocking.
// Returns its size, or -1 when nothing waits (or the socket failed).
long receive_waiting(adapter_socket& s);

// Reads the datagrams already waiting on s, up to 32, with one system call and
// without blocking, and hands each to take(data, size) in arrival order (a
// datagram longer than the buffer comes cut to max_datagram bytes, as from
// receive_waiting). Returns how many were read: 0 when nothing waits or the socket
// failed.
template <typename Take>
int receive_many(adapter_socket& s, Take&& take);
int receive_many_into(adapter_socket& s);
const std::uint8_t* burst_datagram(const adapter_socket& s, int i, std::size_t& size);

template <typename Take>
int receive_many(adapter_socket& s, Take&& take) {
  const int count = receive_many_into(s);
  for (int i = 0; i < count; ++i) {
    std::size_t size = 0;
    const std::uint8_t* data = burst_datagram(s, i, size);
    take(data, size);
  }
  return count;
}

// Closes every socket of the list, ignoring errors.
void close_all(const socket_list& sockets);

}  // namespace unsi_vexo
