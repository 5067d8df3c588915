/*
 * Holds the discovery modules and passes each request to the one registered under the given id.
 * The descriptors sit in a vector, which keeps their order, and the modules in a map keyed by id.
 * The constructor fills both with the built-in module, and search and the commands then look it
 * up, forward the call and return its result, or result_no_module when the id is unknown. The
 * containers have no lock: instance() finishes the constructor inside call_once, before another
 * thread can reach the object.
 */
#include "discovery/unsi_impl.h"

#include <mutex>

#include "discovery/vexo/dm_vexo.h"
#include "platform/net/adapters.h"

namespace unsi {

// Parsed from the same text as the descriptor's id, so a look-up with this id finds the entry the
// constructor made.
module_id builtin_module_id() {
  module_id id;
  parse_module_id(builtin_module_id_text, id);
  return id;
}

module_info builtin_module_info() {
  module_info info;
  parse_module_id(builtin_module_id_text, info.id);
  info.name = "nsi-dm-vexo";
  info.description = "An Vexo discover-module of unsi.";
  info.author = "Lorvane";
  info.version = "1.0.0.0";
  return info;
}

std::shared_ptr<dm> create_module(const module_info& descriptor) {
  // The descriptor's id must match the class's own id in all four words; one differing word gives
  // null.
  const module_id vexo = unsi_vexo::dm_vexo::id();
  for (int i = 0; i < 4; ++i) {
    if (descriptor.id.words[i] != vexo.words[i]) {
      return nullptr;
    }
  }
  return std::make_shared<unsi_vexo::dm_vexo>();
}

unsi_impl::unsi_impl() {
  const module_info descriptor = builtin_module_info();
  register_module(descriptor, create_module(descriptor));
}

void unsi_impl::register_module(const module_info& descriptor, std::shared_ptr<dm> module) {
  // The descriptor is listed even when the module is null or its id is already present.
  // Registering one id twice gives two entries in modules(), while find_module still returns the
  // first module.
  modules_.push_back(descriptor);
  if (module) {
    instances_.emplace(descriptor.id, std::move(module));
  }
}

int unsi_impl::get_adapters(std::vector<adapter_info>& adapters) {
  // Cleared first, so a failed call leaves an empty list and no stale adapters.
  adapters.clear();
  std::vector<platform_net::adapter> system;
  const int count = platform_net::get_adapters(system);
  if (count < 0) {
    return -1;
  }
  for (const platform_net::adapter& entry : system) {
    adapter_info info;
    info.name = entry.name;
    info.description = entry.description;
    info.index = entry.index;
    for (int i = 0; i < 6; ++i) {
      info.mac[i] = entry.mac[i];
    }
    // A text that does not convert leaves the value as far as it converted.
    parse_ip_address(entry.address, info.address);
    parse_ip_address(entry.mask, info.mask);
    parse_ip_address(entry.gateway, info.gateway);
    info.dhcp_enabled = entry.dhcp_enabled;
    // Without DHCP the server and lease fields keep their defaults.
    if (entry.dhcp_enabled) {
      parse_ip_address(entry.dhcp_server, info.dhcp_server);
      info.lease_obtained = entry.lease_obtained;
      info.lease_expires = entry.lease_expires;
    }
    adapters.push_back(info);
  }
  return static_cast<int>(adapters.size());
}

std::vector<module_info> unsi_impl::modules() {
  return modules_;
}

std::shared_ptr<dm> unsi_impl::find_module(const module_id& id) {
  const auto found = instances_.find(id);
  return found == instances_.end() ? nullptr : found->second;
}

int unsi_impl::search(search_callback callback, void* user, const module_id& id,
                      const ip_address& nic, int timeout_seconds) {
  // This shared pointer keeps the module alive until its search has returned.
  const std::shared_ptr<dm> module = find_module(id);
  if (!module) {
    return result_no_module;
  }
  return module->search(std::move(callback), user, nic, timeout_seconds);
}

int unsi_impl::search_reserved(search_callback, void*, const module_id&, const ip_address&, int) {
  return result_ok;
}

int unsi_impl::set_network(const module_id& id, const ip_address& nic,
                           const network_setting& setting) {
  const std::shared_ptr<dm> module = find_module(id);
  return module ? module->set_network(nic, setting) : result_no_module;
}

int unsi_impl::reboot(const module_id& id, const ip_address& nic, const network_setting& setting) {
  const std::shared_ptr<dm> module = find_module(id);
  return module ? module->reboot(nic, setting) : result_no_module;
}

int unsi_impl::set_time(const module_id& id, const ip_address& nic, const time_setting& setting) {
  const std::shared_ptr<dm> module = find_module(id);
  return module ? module->set_time(nic, setting) : result_no_module;
}

std::shared_ptr<unsi> instance() {
  // Created once under std::call_once (the check-lock-check of concurrent first calls)
  // and never destroyed: threads of a search still running at exit may reach it.
  static std::once_flag once;
  static std::shared_ptr<unsi>* object = nullptr;
  // If the constructor throws, call_once does not count the call as done and the next caller tries
  // again.
  std::call_once(once, [] { object = new std::shared_ptr<unsi>(std::make_shared<unsi_impl>()); });
  return *object;
}

// The leading :: picks the namespace's function; a plain instance() would find this member and
// call itself without end.
std::shared_ptr<unsi> unsi::instance() {
  return ::unsi::instance();
}

}  // namespace unsi
