// The one-shot search as lorvane-cli uses it: every camera that answers one
// enquiry within a time-out, as the application's records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/device_records.h"
#include "discovery/unsi_entry.h"

namespace lorvane::cli {

struct SearchResult {
  int status = UNSI_OK;  // entry-point status: UNSI_OK, or UNSI_BIND_FAILED when a
                         // socket could not be bound
  std::vector<CDeviceEntry> cameras;
};

// Broadcasts the enquiry once through nic (0.0.0.0 = every adapter) and collects
// the distinct replies until timeout_seconds have passed. With counters, the
// engine's counts of that search per adapter go there.
SearchResult SearchCameras(const unsi_address& nic, int timeout_seconds,
                           std::vector<unsi_adapter_counters>* counters = nullptr);

// The camera with this MAC text (lower case, as MacArgument gives it), if it
// answers one enquiry; the search ends as soon as it has answered.
std::optional<CDeviceEntry> FindCamera(const unsi_address& nic, const std::string& mac,
                                       int timeout_seconds);

}  // namespace lorvane::cli
