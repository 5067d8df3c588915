// The built-in camera module: continuous and one-shot searches and the three
// commands of the camera protocol over UDP.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "discovery/dm.h"
#include "discovery/module_id.h"

namespace unsi_vexo {

class dm_vexo : public unsi::dm {
 public:
  dm_vexo();
  ~dm_vexo() override;
  dm_vexo(const dm_vexo&) = delete;
  dm_vexo& operator=(const dm_vexo&) = delete;

  // The id under which the framework registers this module.
  static unsi::module_id id();

  unsigned start_discover(unsi::async_host_interface* host, const unsi::ip_address& nic) override;
  void stop_discover(unsigned id) override;
  int search(unsi::search_callback callback, void* user, const unsi::ip_address& nic,
             int timeout_seconds) override;
  int reboot(const unsi::ip_address& nic, const unsi::network_setting& setting) override;
  int set_network(const unsi::ip_address& nic, const unsi::network_setting& setting) override;
  int set_time(const unsi::ip_address& nic, const unsi::time_setting& setting) override;
};

}  // namespace unsi_vexo
