// The application's only door into the discovery framework: three entry points
// with plain fixed-layout records and HTTP-like status codes.
//
// Live search callbacks and stopping. The search reads replies on a receive
// thread into a bounded queue and reports them from a delivery thread, so a slow
// callback never makes the socket overflow (a burst of 10,000 replies is taken
// whole). Found and updated run on the delivery thread, lost on the expiry
// thread; never two at once, in the order the replies arrived. The unsi_device is
// valid only during the callback. unsi_stop_search:
// - from its start, no new callback begins; one already running is waited for,
//   then all the search's threads are joined; it returns within moments of that
//   callback's return (no 5-second sleep, no queued backlog delivered);
// - a callback must therefore not wait for the thread that calls
//   unsi_stop_search, unless that wait is given up before the call: a window that
//   hands events to its own thread with a synchronous send abandons the send
//   first (platform/ui: SendMessageAbandonable, SendAbandon::Abandon), then stops;
// - called from inside a callback it would wait for its own thread: it is refused
//   with 405 and the search goes on (stop it from another thread);
// - a callback that throws loses only its own event (found, updated and lost alike).
#pragma once

#include <cstdint>

// Address at the entry points: family 1 = IPv4, 2 = IPv6, then 16 bytes in network order.
struct unsi_address {
  std::int32_t family;
  std::uint8_t bytes[16];
};

inline constexpr std::int32_t UNSI_FAMILY_IPV4 = 1;
inline constexpr std::int32_t UNSI_FAMILY_IPV6 = 2;

// Bits of unsi_network_setting::flags (the same as network_setting's).
inline constexpr std::uint32_t UNSI_SET_IPV4_ADDRESS = 0x1;
inline constexpr std::uint32_t UNSI_SET_HTTP_PORT = 0x2;
inline constexpr std::uint32_t UNSI_SET_SECOND_PORT = 0x4;
inline constexpr std::uint32_t UNSI_SET_GATEWAY = 0x8;
inline constexpr std::uint32_t UNSI_SET_MASK = 0x10;
inline constexpr std::uint32_t UNSI_SET_DHCP = 0x20;
inline constexpr std::uint32_t UNSI_SET_DNS_AUTO = 0x40;
inline constexpr std::uint32_t UNSI_SET_IPV6_ENABLED = 0x80;
inline constexpr std::uint32_t UNSI_SET_IPV6_ADDRESS = 0x100;
inline constexpr std::uint32_t UNSI_SET_IPV6_PREFIX = 0x200;
inline constexpr std::uint32_t UNSI_SET_IPV6_GATEWAY = 0x400;
inline constexpr std::uint32_t UNSI_SET_IPV6_AUTO_ADDRESS = 0x800;
inline constexpr std::uint32_t UNSI_SET_IPV6_DNS_AUTO = 0x1000;

// One setting request; texts are NUL-terminated.
struct unsi_network_setting {
  std::uint8_t mac[6];
  char user[128];
  char password[128];
  std::uint32_t flags;
  unsi_address ipv4_address;
  std::uint16_t http_port;
  std::uint16_t second_port;
  unsi_address gateway;
  unsi_address subnet_mask;
  std::uint8_t dhcp;
  std::uint8_t dns_auto;
  std::int32_t dns_count;
  char dns[5][256];
  std::uint8_t ipv6_present;
  std::uint8_t ipv6_enabled;
  unsi_address ipv6_address;
  std::int32_t ipv6_prefix_length;
  unsi_address ipv6_gateway;
  std::uint8_t ipv6_auto_address;
  std::uint8_t ipv6_dns_auto;
  std::int32_t ipv6_dns_count;
  char ipv6_dns[5][256];
};

// One camera handed to a callback; lives on the reporting thread's stack and is
// valid only during the callback. Texts are NUL-terminated and cut to fit.
struct unsi_device {
  unsi_address address;
  std::uint16_t http_port;
  char model[128];
  char serial[128];
  char software_version[128];
  std::int32_t channel;
  std::int32_t slot;
  char rack[128];
  char rack_serial[128];
  std::uint8_t mac[6];
  unsi_address gateway;
  unsi_address subnet_mask;
  std::uint8_t dhcp;
  std::uint8_t dns_auto;
  char dns[5][256];
  std::uint8_t ipv6_present;
  std::uint8_t ipv6_enabled;
  unsi_address ipv6_address;
  std::int32_t ipv6_prefix_length;
  unsi_address ipv6_gateway;
  std::uint8_t ipv6_auto_address;
  std::uint8_t ipv6_dns_auto;
  char ipv6_dns[5][256];
  unsi_address nic_address;
  std::uint32_t module_id[4];
};

using unsi_device_callback = void (*)(const unsi_device* device, void* user);
using unsi_changed_callback = void (*)(void* user);

// Starts the live search through one adapter (0.0.0.0 = every adapter).
// Returns 0 when started, 400 for a null or IPv6 address, 405 while a search runs.
int unsi_start_search(const unsi_address* nic, unsi_device_callback on_found, void* found_user,
                      unsi_device_callback on_updated, void* updated_user,
                      unsi_device_callback on_lost, void* lost_user,
                      unsi_changed_callback on_changed, void* changed_user);

// Stops the live search and joins its threads (see the rules above). Returns 0,
// or 405 from inside one of the search's callbacks (nothing is stopped then).
int unsi_stop_search();

// What the live search has counted for one adapter (interface and address) it has
// had a socket on. Counts cover the whole search so far.
struct unsi_adapter_counters {
  char adapter[64];      // interface name (NUL-terminated, cut to fit); empty for an
                         // address no adapter has
  unsi_address address;  // the adapter's address (family 1)
  std::uint8_t open;     // 1 while the search has a socket on it
  std::uint64_t enquiries_sent;
  std::uint64_t datagrams_received;
  std::uint64_t replies_read;
  std::uint64_t malformed;  // refused: not a readable camera reply
  std::uint64_t dropped;    // dropped because the queue to the callbacks was full
};

// Copies the running live search's counts into out (at most capacity entries, in
// the order the adapters were first opened) and its enquiry rounds so far into
// *cycles (when cycles is not null). Returns the number of adapters the search has
// counts for, which may exceed capacity; 0 (and *cycles 0) when no search runs.
// Callable from inside a callback too.
int unsi_get_search_counters(unsi_adapter_counters* out, int capacity, std::uint64_t* cycles);

// Sends one network setting through the built-in camera module; serialised
// process-wide. Returns 0, 400, 407, 409, 446 or 447.
int unsi_set_network(const unsi_address* nic, const unsi_network_setting* setting);
