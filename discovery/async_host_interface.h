// What a discovery module reports to while a continuous search runs.
#pragma once

#include <cstdint>

#include "discovery/device_info.h"

namespace unsi {

class async_host_interface {
 public:
  virtual ~async_host_interface() = default;
  // One reply of the search (called on the module's receive thread).
  virtual void on_found(const device_info& info) = 0;
  // Forget every camera not heard for longer than seconds (expiry thread).
  virtual void on_expire(std::int64_t seconds) = 0;
};

}  // namespace unsi
