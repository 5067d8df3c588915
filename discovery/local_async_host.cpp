/*
 * Carries the host's events over to C-style callbacks. start_search stores each callback with its
 * user pointer and then starts the host; from then on the search's threads enter the overridden
 * handlers, which convert the record and call out. A null callback simply drops its event.
 */
#include "discovery/local_async_host.h"

#include <cstring>

#include "discovery/entry_records.h"

namespace unsi {

local_async_host::local_async_host(clock_function clock, module_source source)
    : async_discover_host(std::move(clock), std::move(source)) {}

// Once this destructor ends, the handlers overridden here can no longer be reached through virtual
// calls, so leaving the stop to the base class would be too late.
local_async_host::~local_async_host() {
  // Stop while this object is whole: the search's threads call its handlers.
  if (impl().state() == host_running) {
    impl().stop();
  }
}

int local_async_host::start_search(const unsi_address* nic, unsi_device_callback found,
                                   void* found_user, unsi_device_callback updated,
                                   void* updated_user, unsi_device_callback lost, void* lost_user,
                                   unsi_changed_callback changed, void* changed_user) {
  if (nic == nullptr || nic->family == UNSI_FAMILY_IPV6) {
    return UNSI_BAD_REQUEST;
  }
  if (impl().state() == host_running) {
    return UNSI_NOT_ALLOWED;
  }
  // The callbacks are stored before start, because the search's threads may report a camera before
  // start returns.
  found_ = found;
  found_user_ = found_user;
  updated_ = updated;
  updated_user_ = updated_user;
  lost_ = lost;
  lost_user_ = lost_user;
  changed_ = changed;
  changed_user_ = changed_user;
  nic_ = ip_address{};
  nic_.family = family_ipv4;
  std::memcpy(nic_.bytes, nic->bytes, 16);
  return impl().start(nic_);
}

int local_async_host::stop_search() {
  if (impl().state() == host_running) {
    return impl().stop();
  }
  return UNSI_OK;
}

void local_async_host::on_found(const device_info& info) {
  if (found_ != nullptr) {
    // The entry lives only for this call, so a callback that wants to keep the data must copy it.
    unsi_device device;
    to_entry(info, device);
    found_(&device, found_user_);
  }
}

void local_async_host::on_lost(const device_info& info) {
  if (lost_ != nullptr) {
    unsi_device device;
    to_entry(info, device);
    lost_(&device, lost_user_);
  }
}

void local_async_host::on_updated(const device_info& info) {
  if (updated_ != nullptr) {
    unsi_device device;
    to_entry(info, device);
    updated_(&device, updated_user_);
  }
}

void local_async_host::on_changed() {
  if (changed_ != nullptr) {
    changed_(changed_user_);
  }
}

}  // namespace unsi
