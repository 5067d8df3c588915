// The framework's own application host: it turns the host's events into calls of
// the callbacks given to unsi_start_search, with an unsi_device built on the stack.
// The entry points use the single process-wide instance; tests make their own
// with a stand-in module.
#pragma once

#include "discovery/host.h"
#include "discovery/unsi_entry.h"

namespace unsi {

class local_async_host : public async_discover_host {
 public:
  explicit local_async_host(clock_function clock = system_clock_seconds,
                            module_source source = builtin_module);
  ~local_async_host() override;

  // UNSI_BAD_REQUEST for a null or IPv6 address, UNSI_NOT_ALLOWED while a search
  // runs, else starts and gives UNSI_OK.
  int start_search(const unsi_address* nic, unsi_device_callback found, void* found_user,
                   unsi_device_callback updated, void* updated_user, unsi_device_callback lost,
                   void* lost_user, unsi_changed_callback changed, void* changed_user);
  // Stops a running search and gives UNSI_OK; UNSI_NOT_ALLOWED (and nothing
  // changes) from inside one of the search's callbacks.
  int stop_search();

  void on_found(const device_info& info) override;
  void on_lost(const device_info& info) override;
  void on_updated(const device_info& info) override;
  void on_changed() override;

 private:
  ip_address nic_;
  unsi_device_callback found_ = nullptr;
  void* found_user_ = nullptr;
  unsi_device_callback updated_ = nullptr;
  void* updated_user_ = nullptr;
  unsi_device_callback lost_ = nullptr;
  void* lost_user_ = nullptr;
  unsi_changed_callback changed_ = nullptr;
  void* changed_user_ = nullptr;
};

}  // namespace unsi
