// A bare UDP client for tests: sends hand-made datagrams out of one interface to
// port 2380 and collects whatever comes back, noting whether each answer was
// sent to the broadcast address or to us.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lorvane::test {

using Bytes = std::vector<std::uint8_t>;

// 0x02, KEY ":" VALUE 0xFF for each field, 0x03 - written here so tests do not
// depend on the code under test.
Bytes frame(const std::vector<std::pair<std::string, std::string>>& fields);
Bytes bytes_of(const std::string& text);
std::string hex_of(const Bytes& bytes);
std::string text_of(const Bytes& bytes);
std::string base64_of(const std::string& plain);
// A request as the wire carries it, written readably and given back in hexadecimal:
// "|" stands for the 0xFF that ends each field; 0x02 and 0x03 are added around it.
std::string wire_hex(const std::string& readable);

struct Received {
  Bytes bytes;
  std::string source;       // dotted address of the sender
  std::string destination;  // address the datagram was sent to
  bool broadcast() const { return destination == "255.255.255.255"; }
};

class RawClient {
 public:
  // A socket on 0.0.0.0 port 0 tied to one interface of the current namespace.
  explicit RawClient(const std::string& interface);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  void send(const Bytes& datagram, const std::string& address = "255.255.255.255",
            std::uint16_t port = 2380);
  // Collects datagrams until `count` arrived or `quiet` passed without any, at
  // most `limit` in all.
  std::vector<Received> collect(std::size_t count, std::chrono::milliseconds quiet,
                                std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  int fd_ = -1;
};

}  // namespace lorvane::test
