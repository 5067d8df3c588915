#include "discovery/unsi_entry.h"

#include <cstdio>
#include <mutex>

#include "discovery/entry_records.h"
#include "discovery/local_async_host.h"
#include "discovery/unsi.h"

namespace {

// Created during static initialisation, before the application's own start-up.
unsi::local_async_host process_host;

std::mutex setting_lock;

}  // namespace

int unsi_start_search(const unsi_address* nic, unsi_device_callback on_found, void* found_user,
                      unsi_device_callback on_updated, void* updated_user,
                      unsi_device_callback on_lost, void* lost_user,
                      unsi_changed_callback on_changed, void* changed_user) {
  return process_host.start_search(nic, on_found, found_user, on_updated, updated_user, on_lost,
                                   lost_user, on_changed, changed_user);
}

int unsi_stop_search() {
  return process_host.stop_search();
}

int unsi_get_search_counters(unsi_adapter_counters* out, int capacity, std::uint64_t* cycles) {
  unsi::search_counters counts;
  process_host.impl().counters(counts);
  if (cycles != nullptr) {
    *cycles = counts.cycles;
  }
  const int total = static_cast<int>(counts.adapters.size());
  for (int i = 0; out != nullptr && i < total && i < capacity; ++i) {
    const unsi::adapter_counters& c = counts.adapters[static_cast<std::size_t>(i)];
    unsi_adapter_counters& e = out[i];
    e = unsi_adapter_counters{};
    std::snprintf(e.adapter, sizeof e.adapter, "%s", c.name.c_str());
    e.address = unsi::to_entry(c.address);
    e.open = c.open ? 1 : 0;
    e.enquiries_sent = c.enquiries_sent;
    e.datagrams_received = c.datagrams_received;
    e.replies_read = c.replies_read;
    e.malformed = c.malformed;
    e.dropped = c.dropped;
  }
  return total;
}

int unsi_set_network(const unsi_address* nic, const unsi_network_setting* setting) {
  std::lock_guard<std::mutex> guard(setting_lock);
  if (nic == nullptr || setting == nullptr || nic->family == UNSI_FAMILY_IPV6) {
    return 400;
  }
  unsi::ip_address address = unsi::from_entry(*nic);
  address.family = unsi::family_ipv4;
  const unsi::network_setting internal = unsi::from_entry(*setting);
  try {
    return unsi::status_of(
        unsi::instance()->set_network(unsi::builtin_module_id(), address, internal));
  } catch (...) {
    return unsi::status_of(unsi::result_network_no_answer);
  }
}
