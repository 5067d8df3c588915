// The only door into the discovery framework for the application, the settings
// and lorvane-cli: C-style entry points with plain fixed-layout records and the
// HTTP-like statuses below. The live search (start, stop, counts), the one-shot
// search and the look-up of one camera, the three camera commands (network
// setting, reboot, time), the adapter list and the few socket and notice hooks
// lorvane-cli's doctor and watch use.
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
//   with UNSI_NOT_ALLOWED and the search goes on (stop it from another thread);
// - a callback that throws loses only its own event (found, updated and lost alike).
#pragma once

#include <cstddef>
#include <cstdint>

// Statuses of the entry points.
inline constexpr int UNSI_OK = 0;
// The request could not be made: a missing record, an IPv6 adapter, bad values.
inline constexpr int UNSI_BAD_REQUEST = 400;
// Not allowed now: a live search already runs, or its stop was asked from inside
// one of its own callbacks.
inline constexpr int UNSI_NOT_ALLOWED = 405;
// The camera module gave no usable answer (or there is no module).
inline constexpr int UNSI_NO_USABLE_ANSWER = 407;
// No answer in time, or the camera was not found.
inline constexpr int UNSI_TIMEOUT = 409;
// A socket could not be bound to an adapter address.
inline constexpr int UNSI_BIND_FAILED = 446;
// The camera refused the request.
inline constexpr int UNSI_REFUSED = 447;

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
// Returns UNSI_OK when started, UNSI_BAD_REQUEST for a null or IPv6 address,
// UNSI_NOT_ALLOWED while a search runs.
int unsi_start_search(const unsi_address* nic, unsi_device_callback on_found, void* found_user,
                      unsi_device_callback on_updated, void* updated_user,
                      unsi_device_callback on_lost, void* lost_user,
                      unsi_changed_callback on_changed, void* changed_user);

// Stops the live search and joins its threads (see the rules above). Returns
// UNSI_OK, or UNSI_NOT_ALLOWED from inside one of the search's callbacks (nothing
// is stopped then).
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

// The one-shot search: broadcasts one enquiry through nic (0.0.0.0 = every
// adapter) and collects the distinct replies for timeout_seconds. Replies are only
// kept while the sockets are read (a burst finds them read again at once); once the
// search has ended, each is handed to on_device (when not null) on the calling
// thread, in the order they arrived (a callback that throws loses only its own
// camera). With counters, what the search counted per adapter goes there (at most
// capacity entries, in the order the sockets were opened) and the number of
// adapters counted into *adapters (when not null; it may exceed capacity). Returns
// UNSI_OK, UNSI_BAD_REQUEST for a null or IPv6 address, UNSI_BIND_FAILED when a
// socket could not be bound, UNSI_NO_USABLE_ANSWER when the module failed.
int unsi_search_once(const unsi_address* nic, int timeout_seconds, unsi_device_callback on_device,
                     void* user, unsi_adapter_counters* counters, int capacity, int* adapters);

// One camera: a one-shot search through nic that ends as soon as the camera with
// this MAC has answered, or after timeout_seconds. Returns UNSI_OK with its record
// in *out, UNSI_TIMEOUT when it did not answer, UNSI_BAD_REQUEST for a null
// argument or an IPv6 address, UNSI_NO_USABLE_ANSWER when the module failed.
int unsi_find_device(const unsi_address* nic, const std::uint8_t mac[6], int timeout_seconds,
                     unsi_device* out);

// Sends one network setting through the built-in camera module. The three commands
// are serialised process-wide. Returns UNSI_OK, UNSI_BAD_REQUEST (also for a null
// record or an IPv6 address), UNSI_NO_USABLE_ANSWER, UNSI_TIMEOUT (also for a
// camera that does not answer the enquiry), UNSI_BIND_FAILED or UNSI_REFUSED.
int unsi_set_network(const unsi_address* nic, const unsi_network_setting* setting);

// One reboot request. The credentials are given by pointer and length, so that
// they are sent as typed, whatever their length; the caller keeps (and wipes) them.
struct unsi_reboot_request {
  std::uint8_t mac[6];
  const char* user;
  std::size_t user_length;
  const char* password;
  std::size_t password_length;
};

// Asks the camera to restart. Returns the statuses unsi_set_network returns.
int unsi_reboot(const unsi_address* nic, const unsi_reboot_request* request);

// One time setting; the camera takes it without credentials.
struct unsi_time_setting {
  std::uint8_t mac[6];
  std::int64_t time;       // seconds since 1970, UTC; sent as this machine's local time
  std::int64_t time_zone;  // sent unchanged
};

// Sets the camera's clock. Returns the statuses unsi_set_network returns.
int unsi_set_time(const unsi_address* nic, const unsi_time_setting* setting);

// One local adapter (an interface with a 6-byte hardware address); its addresses
// are IPv4 (family 1), 0.0.0.0 while it has none.
struct unsi_adapter {
  char name[64];  // interface name (NUL-terminated, cut to fit)
  std::uint32_t index;
  std::uint8_t mac[6];
  unsi_address address;
  unsi_address subnet_mask;
  unsi_address gateway;
};

// Copies the local adapters into out (at most capacity entries, in interface
// order). Returns their number, which may exceed capacity; -1 when the system's
// list cannot be read.
int unsi_get_adapters(unsi_adapter* out, int capacity);

// Reads an address text: a text with ":" as IPv6, any other as dotted-decimal
// IPv4. Returns UNSI_OK with the address in *out, else UNSI_BAD_REQUEST (*out is
// left alone).
int unsi_parse_address(const char* text, unsi_address* out);

// Ties the socket fd to the named interface the way the search sockets are tied
// (only a socket so tied receives answers sent by broadcast). Returns 0, or -1 with
// errno set.
int unsi_tie_to_adapter(int fd, const char* adapter_name);

// Asks for the receive buffer a search socket asks for on fd (the system may grant
// less: read SO_RCVBUF to see what it granted).
void unsi_request_search_receive_buffer(int fd);

// Called when an adapter's socket could not be tied to its interface (unprivileged
// before Linux 5.7) and is bound to the adapter's address instead: answers sent by
// broadcast do not reach it there. Runs on the thread that met the situation.
using unsi_unicast_only_callback = void (*)(const char* adapter_name, const char* adapter_address);

// Installs the handler (null: none, the default). Returns the one it replaces.
unsi_unicast_only_callback unsi_set_unicast_only_handler(unsi_unicast_only_callback handler);
