/*
 * Chooses the adapters for a search, opens a UDP socket on an adapter and reads waiting datagrams
 * without blocking. select_adapters turns the requested address into a list, and
 * open_adapter_socket ties a socket to one entry of it. Replies are then read one at a time with
 * receive_waiting, or in bursts with receive_many_into followed by burst_datagram for each
 * datagram.
 */
#include "discovery/vexo/adapter_socket.h"

#include <sys/socket.h>
#include <sys/uio.h>

#include <cstring>

#include <boost/asio/ip/address_v4.hpp>

#include "discovery/notices.h"
#include "discovery/unsi.h"

namespace unsi_vexo {

namespace asio = boost::asio;
using udp = asio::ip::udp;

namespace {

// The length includes the terminating NUL.
int system_bind_to_device(int fd, const char* interface_name) {
  return ::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, interface_name,
                      static_cast<socklen_t>(std::strlen(interface_name) + 1));
}

// Port 0 lets the system choose a free port. Only the first four address bytes are used, as for
// IPv4.
bool bind_to_address(adapter_socket& s, const unsi::ip_address& address) {
  asio::ip::address_v4::bytes_type bytes{};
  for (int i = 0; i < 4; ++i) {
    bytes[static_cast<std::size_t>(i)] = address.bytes[i];
  }
  boost::system::error_code error;
  s.socket.bind(udp::endpoint(asio::ip::address_v4(bytes), 0), error);
  return !error;
}

}  // namespace

// The tie is made through this pointer, so another function can take the place of the system call.
bind_to_device_function bind_to_device = system_bind_to_device;

inline constexpr int burst_count = 32;

// The messages point to the parts and the parts to the data, so the block must stay where it is
// while a receive uses it.
struct burst_buffers {
  std::array<std::array<std::uint8_t, max_datagram>, burst_count> data{};
  std::array<iovec, burst_count> parts{};
  std::array<mmsghdr, burst_count> messages{};
};

adapter_socket::adapter_socket(boost::asio::io_context& io) : socket(io) {}
// Defined here because burst_buffers is a complete type only in this source file, and deleting it
// needs that.
adapter_socket::~adapter_socket() = default;

int receive_many_into(adapter_socket& s) {
  if (!s.socket.is_open()) {
    return 0;
  }
  // The buffers are made at the first burst read, so a socket that never reads bursts does not
  // carry them.
  if (!s.burst) {
    s.burst = std::make_unique<burst_buffers>();
  }
  burst_buffers& b = *s.burst;
  // The headers are rebuilt for each call because the system writes its results into them.
  for (int i = 0; i < burst_count; ++i) {
    const auto n = static_cast<std::size_t>(i);
    b.parts[n].iov_base = b.data[n].data();
    b.parts[n].iov_len = b.data[n].size();
    b.messages[n] = mmsghdr{};
    b.messages[n].msg_hdr.msg_iov = &b.parts[n];
    b.messages[n].msg_hdr.msg_iovlen = 1;
  }
  const int count =
      ::recvmmsg(s.socket.native_handle(), b.messages.data(), burst_count, MSG_DONTWAIT, nullptr);
  // Nothing waiting and a failed read both give 0. With 5 datagrams waiting the result is 5; with
  // 40 it is at most 32, and the rest need another call.
  return count < 0 ? 0 : count;
}

// Needs an earlier receive_many_into on this socket and an i below the count it returned. The
// pointer leads into the shared buffers, so the next burst overwrites the data.
const std::uint8_t* burst_datagram(const adapter_socket& s, int i, std::size_t& size) {
  const auto n = static_cast<std::size_t>(i);
  size = s.burst->messages[n].msg_len;
  return s.burst->data[n].data();
}

udp::endpoint broadcast_endpoint() {
  return udp::endpoint(asio::ip::address_v4::broadcast(), camera_port);
}

// Each counter is loaded by itself, without a lock, so totals read while the search runs may
// belong to slightly different moments.
unsi::adapter_counters socket_counters::snapshot() const {
  constexpr auto relaxed = std::memory_order_relaxed;
  unsi::adapter_counters c;
  c.name = name;
  c.address = address;
  c.open = open.load(relaxed);
  c.enquiries_sent = sent.load(relaxed);
  c.datagrams_received = received.load(relaxed);
  c.replies_read = read.load(relaxed);
  c.malformed = unframed.load(relaxed) + unreadable.load(relaxed);
  c.dropped = dropped.load(relaxed);
  return c;
}

bool select_adapters(const unsi::ip_address& nic, std::vector<unsi::adapter_info>& adapters) {
  adapters.clear();
  std::vector<unsi::adapter_info> all;
  if (unsi::instance()->get_adapters(all) < 0) {
    return false;
  }
  const std::string wanted = unsi::to_text(nic);
  if (wanted == "0.0.0.0") {
    adapters = std::move(all);
    return true;
  }
  // If no adapter has the address, the name stays empty, which makes open_adapter_socket bind to
  // the address instead of an interface. If several have it, the first one wins.
  unsi::adapter_info single;
  single.address = nic;
  for (const unsi::adapter_info& adapter : all) {
    if (unsi::to_text(adapter.address) == wanted) {
      single.name = adapter.name;
      single.index = adapter.index;
      break;
    }
  }
  adapters.push_back(single);
  return true;
}

std::vector<unsi::adapter_info> select_adapters(const unsi::ip_address& nic) {
  std::vector<unsi::adapter_info> adapters;
  // When the list cannot be read, a request for every adapter gives an empty result.
  if (!select_adapters(nic, adapters) && unsi::to_text(nic) != "0.0.0.0") {
    unsi::adapter_info single;  // as before: the address alone, which fails to bind
    single.address = nic;
    adapters.push_back(single);
  }
  return adapters;
}

// Asks for the receive buffer a burst of replies needs. The system quietly caps the
// plain option at net.core.rmem_max (208 KiB on a default Debian), which drops a
// third of a 10,000-camera burst; where the process may, the same size is forced.
void request_receive_buffer(int fd, int size) {
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  // With a cap of 208 KiB the system reports 416 KiB, and the half is compared with the wanted
  // size. Forcing needs a privilege; if it is refused, the capped buffer stays in use.
  int granted = 0;
  socklen_t length = sizeof granted;
  // The system reports twice the size it books for its own overhead.
  if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &granted, &length) == 0 && granted / 2 < size) {
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size);
  }
}

bool open_adapter_socket(adapter_socket& s, const unsi::adapter_info& adapter,
                         bool large_receive_buffer) {
  boost::system::error_code error;
  s.nic = adapter.address;
  s.name = adapter.name;
  s.index = adapter.index;
  s.socket.open(udp::v4(), error);
  if (error) {
    return false;
  }
  // Without this option the system refuses to send to the broadcast address.
  s.socket.set_option(asio::socket_base::broadcast(true), error);
  // Asked for before the bind, so the buffer is in place when the first reply can arrive.
  if (large_receive_buffer) {
    request_receive_buffer(s.socket.native_handle(), search_receive_buffer);
  }
  if (!adapter.name.empty()) {
    if (bind_to_device(s.socket.native_handle(), adapter.name.c_str()) == 0) {
      // The interface is already fixed, so any local address will do. A socket bound to one
      // address would not receive answers sent by broadcast.
      s.socket.bind(udp::endpoint(asio::ip::address_v4::any(), 0), error);
      return !error;
    }
    // An older kernel refuses the interface to an unprivileged process: the
    // adapter's address still sends from the right source and hears unicast.
    if (!bind_to_address(s, adapter.address)) {
      return false;
    }
    unsi::report_unicast_only(adapter.name.c_str(), unsi::to_text(adapter.address).c_str());
    return true;
  }
  // An address that belongs to no local adapter: binding to it fails as it should.
  return bind_to_address(s, adapter.address);
}

long receive_waiting(adapter_socket& s) {
  if (!s.socket.is_open()) {
    return -1;
  }
  // An empty datagram gives 0, while -1 means nothing was waiting or the read failed. A datagram
  // longer than the buffer is cut to its size.
  const ssize_t size =
      ::recv(s.socket.native_handle(), s.buffer.data(), s.buffer.size(), MSG_DONTWAIT);
  return size < 0 ? -1 : static_cast<long>(size);
}

// The objects stay in the list; later reads see a closed socket and return at once. Errors are
// ignored so that the remaining sockets are closed too.
void close_all(const socket_list& sockets) {
  for (const auto& s : sockets) {
    boost::system::error_code ignored;
    s->socket.close(ignored);
  }
}

}  // namespace unsi_vexo
