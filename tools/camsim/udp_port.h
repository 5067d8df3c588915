// The simulator's UDP socket: one socket on all interfaces that learns, for every
// datagram, the interface it came in on, and sends answers out of that interface.
// Sending by interface index (IP_PKTINFO) lets a broadcast answer leave a
// namespace that has no default route.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace camsim {

struct Destination {
  std::uint32_t address = 0;  // host order; 0xFFFFFFFF for the limited broadcast
  std::uint16_t port = 0;
  int ifindex = 0;
};

struct Datagram {
  std::vector<std::uint8_t> bytes;
  std::uint32_t source = 0;  // host order
  std::uint16_t source_port = 0;
  std::uint32_t destination = 0;  // the address the datagram was sent to
  int ifindex = 0;
};

class UdpPort {
 public:
  // Binds 0.0.0.0:port (and the interface when device is not empty).
  // Throws std::runtime_error with the failing call.
  UdpPort(std::uint16_t port, const std::string& device);
  ~UdpPort();
  UdpPort(const UdpPort&) = delete;
  UdpPort& operator=(const UdpPort&) = delete;

  int fd() const { return fd_; }

  // Takes one datagram without waiting; false when none is queued.
  bool receive(Datagram& out);

  // Sends, retrying briefly while the interface queue is full. False on failure.
  bool send(const std::vector<std::uint8_t>& bytes, const Destination& to);

  std::uint64_t send_failures() const { return send_failures_; }
  std::uint64_t send_retries() const { return send_retries_; }

  // Name of an interface index ("?" when unknown); cached.
  const std::string& interface_name(int ifindex);

 private:
  int fd_ = -1;
  std::uint64_t send_failures_ = 0;
  std::uint64_t send_retries_ = 0;
  std::vector<std::string> names_;
};

}  // namespace camsim
