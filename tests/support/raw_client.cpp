/*
 * Builds request frames byte by byte and exchanges them over one IPv4 UDP socket tied to a single
 * interface. The free functions convert between text, raw bytes, hexadecimal and Base64 and keep
 * no state. A RawClient sends and receives on the same socket, so replies to the sender's port
 * wait in that socket's queue until collect reads them. Setup and send failures throw
 * std::runtime_error, while collect returns whatever it has when a wait or a read fails.
 */
#include "tests/support/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace lorvane::test {

Bytes frame(const std::vector<std::pair<std::string, std::string>>& fields) {
  Bytes out{0x02};
  for (const auto& [key, value] : fields) {
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(':');
    out.insert(out.end(), value.begin(), value.end());
    out.push_back(0xFF);
  }
  out.push_back(0x03);
  return out;
}

Bytes bytes_of(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

std::string text_of(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string hex_of(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (auto b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xF]);
  }
  return text;
}

// Unlike frame, this adds no 0xFF by itself, so the last field needs its own "|": "A|" gives
// "0241ff03".
std::string wire_hex(const std::string& readable) {
  Bytes bytes{0x02};
  for (char c : readable)
    bytes.push_back(c == '|' ? 0xFF : static_cast<std::uint8_t>(c));
  bytes.push_back(0x03);
  return hex_of(bytes);
}

std::string base64_of(const std::string& plain) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (unsigned char c : plain) {
    // Only the low `count` bits are still waiting; older ones are masked off or shifted out. For
    // "a" (97) the loop emits 97 >> 2 = 24, "Y", and keeps 2 bits, which the step after it widens
    // to 16, "Q"; padding then gives "YQ==".
    bits = (bits << 8) | c;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(kAlphabet[(bits >> count) & 63]);
    }
  }
  if (count > 0)
    out.push_back(kAlphabet[(bits << (6 - count)) & 63]);
  while (out.size() % 4 != 0)
    out.push_back('=');
  return out;
}

RawClient::RawClient(const std::string& interface) {
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0)
    throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  const int one = 1;
  const int buffer = 8 << 20;
  setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  // Makes the kernel attach the destination address to each datagram; collect needs it to tell
  // broadcast from unicast.
  setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &one, sizeof one);
  // The forced size may exceed the system limit but needs a privilege, so the plain option, which
  // the kernel caps, is the fallback. A large buffer holds a burst of replies until collect reads
  // them.
  if (setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &buffer, sizeof buffer) != 0) {
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  }
  if (setsockopt(fd_, SOL_SOCKET, SO_BINDTODEVICE, interface.c_str(),
                 static_cast<socklen_t>(interface.size())) != 0) {
    // A constructor that throws gets no destructor call, so the descriptor has to be closed here.
    close(fd_);
    throw std::runtime_error("SO_BINDTODEVICE " + interface + ": " + std::strerror(errno));
  }
  sockaddr_in local{};
  local.sin_family = AF_INET;
  if (bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    close(fd_);
    throw std::runtime_error(std::string("bind: ") + std::strerror(errno));
  }
}

RawClient::~RawClient() {
  close(fd_);
}

void RawClient::send(const Bytes& datagram, const std::string& address, std::uint16_t port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  inet_pton(AF_INET, address.c_str(), &to.sin_addr);
  if (sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
             sizeof to) < 0) {
    throw std::runtime_error(std::string("sendto: ") + std::strerror(errno));
  }
}

// Each wait is the shorter of `quiet` and the time left. Reaching `count` returns at once, so a
// caller who wants to notice extra datagrams must ask for one more than expected.
std::vector<Received> RawClient::collect(std::size_t count, std::chrono::milliseconds quiet,
                                         std::chrono::milliseconds limit) {
  std::vector<Received> got;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (got.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      break;
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(std::min(left, quiet).count()));
    if (ready <= 0)
      break;
    Received r;
    // Larger than any UDP payload over IPv4, so nothing is cut off; the vector shrinks to the
    // received length below.
    r.bytes.resize(65536);
    sockaddr_in from{};
    iovec iov{r.bytes.data(), r.bytes.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd_, &msg, 0);
    if (n < 0)
      break;
    r.bytes.resize(static_cast<std::size_t>(n));
    char text[INET_ADDRSTRLEN];
    r.source = inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
        in_pktinfo info{};
        // Copied out because the payload of a control message need not be aligned for in_pktinfo.
        std::memcpy(&info, CMSG_DATA(c), sizeof info);
        r.destination = inet_ntop(AF_INET, &info.ipi_addr, text, sizeof text);
      }
    }
    got.push_back(std::move(r));
  }
  return got;
}

}  // namespace lorvane::test
