// What a discovery module reports to while a continuous search runs.
#pragma once

#include <cstdint>

#include "discovery/device_info.h"
#include "discovery/ip_address.h"

namespace unsi {

class async_host_interface {
 public:
  virtual ~async_host_interface() = default;
  // One reply of the search (called on the module's receive thread).
  virtual void on_found(const device_info& info) = 0;
  // Forget every camera not heard for longer than seconds (expiry thread).
  virtual void on_expire(std::int64_t seconds) = 0;
  // The search closed its socket on the adapter with this address (the adapter
  // went, or its address changed), or opened one; told on the thread that reports
  // replies, in order with them.
  virtual void on_adapter_closed(const ip_address&) {}
  virtual void on_adapter_opened(const ip_address&) {}
};

}  // namespace unsi
