// The abstract discovery module and the callback of its one-shot search.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

#include "discovery/device_info.h"
#include "discovery/ip_address.h"
#include "discovery/network_setting.h"
#include "discovery/search_counters.h"

namespace unsi {

class async_host_interface;

// Called with each distinct reply of a one-shot search and the caller's user
// pointer; returning false ends listening on the socket that received the reply.
using search_callback = std::function<bool(const device_info& info, void* user)>;

// The nic argument selects the adapter: 0.0.0.0 means every adapter, any other
// address only that one. Operations return the result codes of result_codes.h.
class dm {
 public:
  virtual ~dm() = default;
  // Returns the search id (1 to 1000), or 0 when the search could not start.
  virtual unsigned start_discover(async_host_interface* host, const ip_address& nic) = 0;
  virtual void stop_discover(unsigned id) = 0;
  // What the continuous search with this id has counted; false when the module
  // keeps no counts or no such search runs.
  virtual bool discover_counters(unsigned id, search_counters& out) {
    (void)id;
    out = search_counters{};
    return false;
  }
  virtual int search(search_callback callback, void* user, const ip_address& nic,
                     int timeout_seconds) = 0;
  virtual int reboot(const ip_address& nic, const network_setting& setting) = 0;
  virtual int set_network(const ip_address& nic, const network_setting& setting) = 0;
  virtual int set_time(const ip_address& nic, const time_setting& setting) = 0;

  // The one-shot search, and what it counted (cleared first; left empty by a
  // module that keeps no counts).
  virtual int counted_search(search_callback callback, void* user, const ip_address& nic,
                             int timeout_seconds, search_counters& counters) {
    counters = search_counters{};
    return search(std::move(callback), user, nic, timeout_seconds);
  }

  // Ties the socket fd to the named interface the way this module's sockets are
  // tied; 0, or -1 with errno set (ENOSYS from a module that ties none).
  virtual int tie_socket(int fd, const char* interface_name) {
    (void)fd;
    (void)interface_name;
    errno = ENOSYS;
    return -1;
  }
  // Asks for the receive buffer this module's search sockets ask for on fd.
  virtual void request_search_buffer(int fd) { (void)fd; }

  // One camera's reply: a one-shot search through nic that ends as soon as the
  // camera with this MAC has answered (or after timeout_seconds). True, with its
  // record in out, when it answered. This default waits out the whole search.
  virtual bool find_device(const ip_address& nic, const std::uint8_t mac[6], int timeout_seconds,
                           device_info& out) {
    struct wanted {
      const std::uint8_t* mac;
      device_info* out;
      bool found;
    } w{mac, &out, false};
    search(
        [](const device_info& info, void* user) {
          auto* x = static_cast<wanted*>(user);
          if (!x->found && std::memcmp(info.mac, x->mac, 6) == 0) {
            *x->out = info;
            x->found = true;
          }
          return true;
        },
        &w, nic, timeout_seconds);
    return w.found;
  }
};

}  // namespace unsi
