#include "discovery/vexo/adapter_socket.h"

#include <sys/socket.h>

#include <boost/asio/ip/address_v4.hpp>

#include "discovery/unsi.h"

namespace unsi_vexo {

namespace asio = boost::asio;
using udp = asio::ip::udp;

udp::endpoint broadcast_endpoint() {
  return udp::endpoint(asio::ip::address_v4::broadcast(), camera_port);
}

std::vector<unsi::adapter_info> select_adapters(const unsi::ip_address& nic) {
  std::vector<unsi::adapter_info> adapters;
  unsi::instance()->get_adapters(adapters);
  const std::string wanted = unsi::to_text(nic);
  if (wanted == "0.0.0.0") {
    return adapters;
  }
  unsi::adapter_info single;
  single.address = nic;
  for (const unsi::adapter_info& adapter : adapters) {
    if (unsi::to_text(adapter.address) == wanted) {
      single.name = adapter.name;
      break;
    }
  }
  return {single};
}

// Asks for the receive buffer a burst of replies needs. The system quietly caps the
// plain option at net.core.rmem_max (208 KiB on a default Debian), which drops a
// third of a 10,000-camera burst; where the process may, the same size is forced.
void request_receive_buffer(int fd, int size) {
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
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
  s.socket.open(udp::v4(), error);
  if (error) {
    return false;
  }
  s.socket.set_option(asio::socket_base::broadcast(true), error);
  if (large_receive_buffer) {
    request_receive_buffer(s.socket.native_handle(), search_receive_buffer);
  }
  if (!adapter.name.empty()) {
    if (::setsockopt(s.socket.native_handle(), SOL_SOCKET, SO_BINDTODEVICE, adapter.name.c_str(),
                     static_cast<socklen_t>(adapter.name.size() + 1)) != 0) {
      return false;
    }
    s.socket.bind(udp::endpoint(asio::ip::address_v4::any(), 0), error);
    return !error;
  }
  // An address that belongs to no local adapter: binding to it fails as it should.
  asio::ip::address_v4::bytes_type bytes{};
  for (int i = 0; i < 4; ++i) {
    bytes[static_cast<std::size_t>(i)] = adapter.address.bytes[i];
  }
  s.socket.bind(udp::endpoint(asio::ip::address_v4(bytes), 0), error);
  return !error;
}

long receive_waiting(adapter_socket& s) {
  if (!s.socket.is_open()) {
    return -1;
  }
  const ssize_t size =
      ::recv(s.socket.native_handle(), s.buffer.data(), s.buffer.size(), MSG_DONTWAIT);
  return size < 0 ? -1 : static_cast<long>(size);
}

void close_all(const socket_list& sockets) {
  for (const auto& s : sockets) {
    boost::system::error_code ignored;
    s->socket.close(ignored);
  }
}

}  // namespace unsi_vexo
