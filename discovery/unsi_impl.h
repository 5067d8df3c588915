// The framework object: the registry of discovery modules and the adapter list.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "discovery/unsi.h"

namespace unsi {

// Creates the module whose class has the descriptor's id, or null for an unknown id.
std::shared_ptr<dm> create_module(const module_info& descriptor);

// Descriptor of the built-in camera module.
module_info builtin_module_info();

class unsi_impl : public unsi {
 public:
  // Registers the built-in camera module.
  unsi_impl();

  int get_adapters(std::vector<adapter_info>& adapters) override;
  std::vector<module_info> modules() override;
  int search(search_callback callback, void* user, const module_id& id, const ip_address& nic,
             int timeout_seconds) override;
  int search_reserved(search_callback callback, void* user, const module_id& id,
                      const ip_address& nic, int timeout_seconds) override;
  int set_network(const module_id& id, const ip_address& nic,
                  const network_setting& setting) override;
  int reboot(const module_id& id, const ip_address& nic, const network_setting& setting) override;
  int set_time(const module_id& id, const ip_address& nic, const time_setting& setting) override;
  std::shared_ptr<dm> find_module(const module_id& id) override;

  // Adds a module under the descriptor's id; an id already present keeps its module.
  void register_module(const module_info& descriptor, std::shared_ptr<dm> module);

 private:
  std::vector<module_info> modules_;
  std::map<module_id, std::shared_ptr<dm>> instances_;
};

}  // namespace unsi
