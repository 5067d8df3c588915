/*
 * Carries datagrams between one IPv4 socket and the simulator, keeping the interface index with
 * each of them. receive reads the index from the packet information the kernel attaches, and send
 * puts it back, so an answer built from a received datagram leaves where the request arrived.
 * Addresses and ports are in host order outside this class and are swapped at the socket calls.
 * The constructor throws, while receive and send report failure by their result.
 */
#include "tools/camsim/udp_port.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace camsim {

namespace {

// Call it straight after the failing call, before anything else can overwrite errno.
[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void set_int(int fd, int level, int name, int value, const char* what) {
  if (setsockopt(fd, level, name, &value, sizeof value) != 0)
    fail(what);
}

// Large buffers so that 10,000 replies can leave in one burst; the forced form
// needs privilege, the plain one is capped by the system limit.
void enlarge(int fd, int forced, int plain, int bytes) {
  if (setsockopt(fd, SOL_SOCKET, forced, &bytes, sizeof bytes) != 0) {
    setsockopt(fd, SOL_SOCKET, plain, &bytes, sizeof bytes);
  }
}

}  // namespace

UdpPort::UdpPort(std::uint16_t port, const std::string& device) {
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0)
    fail("socket");
  try {
    set_int(fd_, SOL_SOCKET, SO_REUSEADDR, 1, "SO_REUSEADDR");
    // Without this the kernel refuses to send to 255.255.255.255.
    set_int(fd_, SOL_SOCKET, SO_BROADCAST, 1, "SO_BROADCAST");
    set_int(fd_, IPPROTO_IP, IP_PKTINFO, 1, "IP_PKTINFO");
    enlarge(fd_, SO_SNDBUFFORCE, SO_SNDBUF, 16 << 20);
    enlarge(fd_, SO_RCVBUFFORCE, SO_RCVBUF, 4 << 20);
    if (!device.empty() && setsockopt(fd_, SOL_SOCKET, SO_BINDTODEVICE, device.c_str(),
                                      static_cast<socklen_t>(device.size())) != 0) {
      fail("SO_BINDTODEVICE");
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
      fail("bind");
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the descriptor is
    // closed here.
    close(fd_);
    throw;
  }
}

UdpPort::~UdpPort() {
  if (fd_ >= 0)
    close(fd_);
}

bool UdpPort::receive(Datagram& out) {
  // More than the largest UDP payload over IPv4, 65,507 bytes, so nothing is cut off; the buffer
  // shrinks to the received length afterwards.
  out.bytes.resize(65536);
  sockaddr_in from{};
  iovec iov{out.bytes.data(), out.bytes.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
  msghdr msg{};
  msg.msg_name = &from;
  msg.msg_namelen = sizeof from;
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  const ssize_t n = recvmsg(fd_, &msg, MSG_DONTWAIT);
  if (n < 0)
    return false;
  out.bytes.resize(static_cast<std::size_t>(n));
  out.source = ntohl(from.sin_addr.s_addr);
  out.source_port = ntohs(from.sin_port);
  // Cleared because the caller reuses the same object, and a datagram without packet information
  // must not keep the last one's values.
  out.ifindex = 0;
  out.destination = 0;
  for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
      in_pktinfo info{};
      std::memcpy(&info, CMSG_DATA(c), sizeof info);
      out.ifindex = info.ipi_ifindex;
      out.destination = ntohl(info.ipi_addr.s_addr);
    }
  }
  return true;
}

bool UdpPort::send(const std::vector<std::uint8_t>& bytes, const Destination& to) {
  sockaddr_in dest{};
  dest.sin_family = AF_INET;
  dest.sin_port = htons(to.port);
  dest.sin_addr.s_addr = htonl(to.address);
  iovec iov{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
  msghdr msg{};
  msg.msg_name = &dest;
  msg.msg_namelen = sizeof dest;
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  // Index 0 leaves the choice of interface to the routing table.
  if (to.ifindex != 0) {
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = IPPROTO_IP;
    c->cmsg_type = IP_PKTINFO;
    c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_ifindex = to.ifindex;
    std::memcpy(CMSG_DATA(c), &info, sizeof info);
  }
  // A full queue clears within microseconds on a veth pair; give it up to ~50 ms.
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (sendmsg(fd_, &msg, 0) >= 0)
      return true;
    if (errno != ENOBUFS && errno != EAGAIN && errno != EINTR)
      break;
    ++send_retries_;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ++send_failures_;
  return false;
}

const std::string& UdpPort::interface_name(int ifindex) {
  // The index is used as a position in names_, so the bound keeps the vector to 65,537 entries at
  // most.
  if (ifindex < 0 || ifindex > 1 << 16) {
    static const std::string unknown = "?";
    return unknown;
  }
  const auto at = static_cast<std::size_t>(ifindex);
  if (names_.size() <= at)
    names_.resize(at + 1);
  // A failed lookup is stored as "?" too, so it is not repeated. The returned reference holds
  // until a later call enlarges names_.
  if (names_[at].empty()) {
    char name[IF_NAMESIZE] = {};
    names_[at] = if_indextoname(static_cast<unsigned>(ifindex), name) != nullptr ? name : "?";
  }
  return names_[at];
}

}  // namespace camsim
