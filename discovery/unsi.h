// The discovery framework: the process-wide object that owns the module registry
// and lists the local adapters for the modules.
#pragma once

#include <memory>
#include <vector>

#include "discovery/adapter_info.h"
#include "discovery/dm.h"
#include "discovery/module_id.h"
#include "discovery/module_info.h"
#include "discovery/network_setting.h"
#include "discovery/result_codes.h"

namespace unsi {

class unsi {
 public:
  virtual ~unsi() = default;

  // Fills adapters with the local adapters that have a 6-byte hardware address.
  // Returns their number, 0 when there are none, -1 when the system cannot tell.
  virtual int get_adapters(std::vector<adapter_info>& adapters) = 0;
  // Registered modules in registration order.
  virtual std::vector<module_info> modules() = 0;
  virtual int search(search_callback callback, void* user, const module_id& id,
                     const ip_address& nic, int timeout_seconds) = 0;
  // Kept for the module interface's shape: does nothing and returns 0.
  virtual int search_reserved(search_callback callback, void* user, const module_id& id,
                              const ip_address& nic, int timeout_seconds) = 0;
  virtual int set_network(const module_id& id, const ip_address& nic,
                          const network_setting& setting) = 0;
  virtual int reboot(const module_id& id, const ip_address& nic,
                     const network_setting& setting) = 0;
  virtual int set_time(const module_id& id, const ip_address& nic, const time_setting& setting) = 0;

  // The module registered under id, or null; the pointer keeps it alive.
  virtual std::shared_ptr<dm> find_module(const module_id& id) = 0;

  static std::shared_ptr<unsi> instance();
};

// The process-wide framework object, created on the first call.
std::shared_ptr<unsi> instance();

// Id text and id of the built-in camera module.
inline constexpr const char* builtin_module_id_text = "A8BFEB35-44190CF2-58F3A23D-BC45E981";
module_id builtin_module_id();

}  // namespace unsi
