#include "platform/net/icmp_echo.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/sys/program_path.h"

namespace lorvane::platform {
namespace {

using clock = std::chrono::steady_clock;

constexpr std::size_t kMaxPayload = 1024;

std::uint16_t internet_checksum(const std::uint8_t* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
  }
  if (size % 2 != 0)
    sum += static_cast<std::uint32_t>(data[size - 1] << 8);
  while (sum >> 16 != 0)
    sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum & 0xffff);
}

class unique_fd {
 public:
  explicit unique_fd(int fd) : fd_(fd) {}
  ~unique_fd() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  unique_fd(const unique_fd&) = delete;
  unique_fd& operator=(const unique_fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::uint16_t next_sequence() {
  static std::atomic<std::uint16_t> sequence{static_cast<std::uint16_t>(::getpid())};
  return sequence.fetch_add(1, std::memory_order_relaxed);
}

// Sends the request on `fd` and reads until a matching reply or report, or the deadline.
// `with_ip_header`: raw sockets deliver the IP header in front of the ICMP message.
// `match_id`: raw sockets see every echo reply on the host, so ours is picked by id;
// a datagram socket's identifier is its port, which the kernel filters for us.
echo_event exchange(int fd, std::uint32_t address, const void* payload, std::size_t payload_size,
                    std::chrono::milliseconds timeout, bool with_ip_header, bool match_id) {
  const std::uint16_t id = static_cast<std::uint16_t>(::getpid() & 0xffff);
  const std::uint16_t sequence = next_sequence();

  std::array<std::uint8_t, sizeof(icmphdr) + kMaxPayload> request{};
  const std::size_t request_size = sizeof(icmphdr) + payload_size;
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.code = 0;
  header.un.echo.id = htons(id);
  header.un.echo.sequence = htons(sequence);
  std::memcpy(request.data(), &header, sizeof header);
  if (payload_size > 0)
    std::memcpy(request.data() + sizeof header, payload, payload_size);
  const std::uint16_t checksum = internet_checksum(request.data(), request_size);
  request[2] = static_cast<std::uint8_t>(checksum >> 8);
  request[3] = static_cast<std::uint8_t>(checksum & 0xff);

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = address;
  if (::sendto(fd, request.data(), request_size, 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to) < 0) {
    return echo_event::not_sent;  // no route to its network, and the like
  }

  const auto deadline = clock::now() + timeout;
  std::array<std::uint8_t, 2048> buffer{};
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    if (left.count() <= 0)
      return echo_event::no_reply;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      return echo_event::no_reply;

    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    const ssize_t got = ::recvfrom(fd, buffer.data(), buffer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &from_size);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN)
        continue;
      return echo_event::unreachable;  // an error report the kernel passed on
    }
    std::size_t offset = 0;
    if (with_ip_header) {
      if (static_cast<std::size_t>(got) < sizeof(iphdr))
        continue;
      offset = static_cast<std::size_t>(buffer[0] & 0x0f) * 4;
    }
    if (static_cast<std::size_t>(got) < offset + sizeof(icmphdr))
      continue;
    if (from.sin_addr.s_addr != address)
      continue;
    icmphdr reply{};
    std::memcpy(&reply, buffer.data() + offset, sizeof reply);
    if (reply.type != ICMP_ECHOREPLY)
      continue;
    if (match_id && ntohs(reply.un.echo.id) != id)
      continue;
    if (ntohs(reply.un.echo.sequence) != sequence)
      continue;
    return echo_event::reply;
  }
}

echo_event echo_by_socket(int type, std::uint32_t address, const void* payload,
                          std::size_t payload_size, std::chrono::milliseconds timeout) {
  unique_fd fd(::socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP));
  if (fd.get() < 0)
    return echo_event::no_socket;
  const bool raw = type == SOCK_RAW;
  return exchange(fd.get(), address, payload, payload_size, timeout, raw, raw);
}

std::string find_ping() {
  // The system ping also lives in sbin on some systems.
  return find_program("ping", path_or("/usr/bin:/bin") + ":/usr/sbin:/sbin:/usr/bin:/bin");
}

// The system ping carries the capability we lack. The address goes in as one
// argument in dotted form, which we make ourselves; no shell is involved.
echo_event echo_by_system_ping(std::uint32_t address, std::chrono::milliseconds timeout) {
  const std::string program = find_ping();
  if (program.empty())
    return echo_event::no_socket;
  char dotted[INET_ADDRSTRLEN] = {};
  in_addr in{};
  in.s_addr = address;
  if (::inet_ntop(AF_INET, &in, dotted, sizeof dotted) == nullptr)
    return echo_event::no_socket;
  const long seconds = std::max<long>(1, static_cast<long>((timeout.count() + 999) / 1000));
  const std::string wait = std::to_string(seconds);
  const std::array<const char*, 9> argv{program.c_str(), "-n",   "-q",   "-c", "1", "-W",
                                        wait.c_str(),    dotted, nullptr};
  // Its messages in the C locale, whatever the user's language: the text tells why
  // nothing was sent.
  const std::array<const char*, 3> envp{"LC_ALL=C", "PATH=/usr/bin:/bin", nullptr};
  // Everything is prepared before fork: the child only calls async-signal-safe functions.
  const char* devnull = "/dev/null";
  int error_pipe[2] = {-1, -1};
  if (::pipe2(error_pipe, O_CLOEXEC) != 0)
    return echo_event::no_socket;
  unique_fd error_read(error_pipe[0]);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(error_pipe[1]);
    return echo_event::no_socket;
  }
  if (child == 0) {
    const int null_fd = ::open(devnull, O_RDWR);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDIN_FILENO);
      ::dup2(null_fd, STDOUT_FILENO);
    }
    ::dup2(error_pipe[1], STDERR_FILENO);
    ::execve(argv[0], const_cast<char* const*>(argv.data()), const_cast<char* const*>(envp.data()));
    ::_exit(127);
  }
  ::close(error_pipe[1]);
  // Its error text is a line or two; a little more is read and the rest ignored.
  std::string error_text;
  char chunk[256];
  while (error_text.size() < 4096) {
    const ssize_t n = ::read(error_read.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    error_text.append(chunk, static_cast<std::size_t>(n));
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      return echo_event::no_socket;
  }
  if (!WIFEXITED(status))
    return echo_event::no_socket;
  return system_ping_event(WEXITSTATUS(status), error_text);
}

echo_event echo_by(echo_method method, std::uint32_t address, const void* payload,
                   std::size_t payload_size, std::chrono::milliseconds timeout) {
  switch (method) {
    case echo_method::datagram_socket:
      return echo_by_socket(SOCK_DGRAM, address, payload, payload_size, timeout);
    case echo_method::raw_socket:
      return echo_by_socket(SOCK_RAW, address, payload, payload_size, timeout);
    case echo_method::system_ping:
      return echo_by_system_ping(address, timeout);
    case echo_method::automatic:
      break;
  }
  // The next way is tried only when this one could not open its socket.
  echo_event event = echo_by_socket(SOCK_DGRAM, address, payload, payload_size, timeout);
  if (event != echo_event::no_socket)
    return event;
  event = echo_by_socket(SOCK_RAW, address, payload, payload_size, timeout);
  if (event != echo_event::no_socket)
    return event;
  return echo_by_system_ping(address, timeout);
}

}  // namespace

echo_result echo_outcome(echo_event event) {
  switch (event) {
    case echo_event::reply:
      return echo_result::answered;
    case echo_event::no_reply:
    case echo_event::unreachable:
    case echo_event::not_sent:
      return echo_result::silent;
    case echo_event::no_socket:
      break;
  }
  return echo_result::failed;
}

echo_event system_ping_event(int exit_code, std::string_view error_text) {
  if (exit_code == 0)
    return echo_event::reply;
  if (exit_code == 1)
    return echo_event::no_reply;
  // ping connects a probe socket to pick its source address; that connect fails on a route
  // that refuses the address (EACCES on a prohibit route comes with the firewall hint).
  if (exit_code == 2 && (error_text.find("Network is unreachable") != std::string_view::npos ||
                         error_text.find("No route to host") != std::string_view::npos ||
                         error_text.find("ping: connect: ") != std::string_view::npos ||
                         error_text.find("check your local firewall rules") !=
                             std::string_view::npos)) {
    return echo_event::not_sent;
  }
  return echo_event::no_socket;
}

echo_result icmp_echo(std::uint32_t address, const void* payload, std::size_t payload_size,
                      std::chrono::milliseconds timeout, echo_method method) {
  if (payload_size > kMaxPayload || (payload == nullptr && payload_size != 0)) {
    return echo_result::failed;
  }
  return echo_outcome(echo_by(method, address, payload, payload_size, timeout));
}

}  // namespace lorvane::platform
