// The asynchronous host behind the live search: it runs the camera module's
// continuous search, keeps the known cameras keyed by MAC and turns replies into
// found, updated and lost events for the application.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "discovery/async_host_interface.h"
#include "discovery/device_info.h"
#include "discovery/dm.h"
#include "discovery/search_counters.h"
#include "discovery/stored_device.h"
#include "discovery/unsi_entry.h"

namespace unsi {

class async_discover_host;

// Seconds since 1970 on the search's clock (search_time.h): the system clock unless a test
// runs it faster; tests may also put their own clock in its place.
using clock_function = std::function<std::int64_t()>;
std::int64_t system_clock_seconds();

// The module that runs the live search; by default the built-in camera module.
using module_source = std::function<std::shared_ptr<dm>()>;
std::shared_ptr<dm> builtin_module();

// Two records describe the same camera content when every field read from the
// reply is equal; the NIC address and the last-seen time do not count. Addresses
// compare their family and the first 4 bytes (IPv4) or all 16 (IPv6) of the stored
// record's family.
bool same_device(const device_info& stored, const device_info& fresh);

inline constexpr int host_never_started = 0;
inline constexpr int host_running = 1;
inline constexpr int host_stopped = 2;

// host_impl::stop's answer when it is called from inside one of the host's events
// (the entry point hands it on).
inline constexpr int stop_refused = UNSI_NOT_ALLOWED;

class host_impl : public async_host_interface {
 public:
  explicit host_impl(async_discover_host* application, clock_function clock = system_clock_seconds,
                     module_source source = builtin_module);
  ~host_impl() override;
  host_impl(const host_impl&) = delete;
  host_impl& operator=(const host_impl&) = delete;

  // Starts the module's continuous search through nic and enters state 1. Returns 0,
  // even when the module could not start (its id 0 is then kept and ignored on stop).
  int start(const ip_address& nic);
  // Stops the search (joining its threads), then forgets every camera silently and
  // enters state 2; returns 0. From inside one of this host's events, on the very
  // thread that a stop would have to join, it refuses and returns stop_refused:
  // the search runs on and a later stop from another thread ends it.
  int stop();
  // True while this thread is reporting one of this host's events.
  bool reporting_here() const;
  int state() const { return state_; }

  void on_found(const device_info& info) override;
  void on_expire(std::int64_t seconds) override;
  // A camera stored with the NIC address of an adapter the search no longer has is
  // taken over, as an update, by its next reply through another adapter: its "IP
  // address of NIC" is the current one.
  void on_adapter_closed(const ip_address& nic) override;
  void on_adapter_opened(const ip_address& nic) override;

  // The running search's counts; false when no search runs.
  bool counters(search_counters& out) const;

  // Copy of the camera list in order of first arrival.
  std::vector<device_info> devices() const;

 private:
  // The six MAC bytes as one big-endian number: the map's order is the bytes' order.
  using mac_key = std::uint64_t;
  static mac_key key_of(const device_info& info);

  using nic_key = std::array<std::uint8_t, 4>;
  static nic_key nic_of(const ip_address& address);

  mutable std::recursive_mutex lock_;
  // NIC addresses whose socket the search closed (and has not opened again).
  std::set<nic_key> gone_nics_;
  // The known cameras by MAC, each with its place in the order of first arrival
  // (the camera list of that order is made when asked for).
  std::map<mac_key, stored_device> map_;
  std::uint64_t arrivals_ = 0;
  async_discover_host* application_;
  unsigned search_id_ = 0;
  std::shared_ptr<dm> module_;
  std::atomic<int> state_{host_never_started};
  std::atomic<bool> stopping_{false};
  clock_function clock_;
  module_source source_;
};

// Application-facing events; every handler does nothing unless overridden. They
// run on the search's threads (found and updated on its delivery thread, lost on
// its expiry thread), one at a time, while the host's lock is held. Once stop()
// has begun no new event starts; stop() waits for one in progress. A handler must
// therefore never wait for the thread that stops the search, unless that wait can
// be given up (an abandonable hand-off) before stop() is called. A handler that
// calls stop() itself is refused (stop_refused); an exception from a handler ends
// only that event.
class async_discover_host {
 public:
  explicit async_discover_host(clock_function clock = system_clock_seconds,
                               module_source source = builtin_module);
  virtual ~async_discover_host();
  async_discover_host(const async_discover_host&) = delete;
  async_discover_host& operator=(const async_discover_host&) = delete;

  virtual void on_found(const device_info& info);
  virtual void on_lost(const device_info& info);
  virtual void on_updated(const device_info& info);
  virtual void on_changed();

  host_impl& impl() { return *impl_; }

 private:
  host_impl* impl_;
};

}  // namespace unsi
