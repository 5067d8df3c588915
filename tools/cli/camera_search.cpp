#include "tools/cli/camera_search.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace lorvane::cli {
namespace {

// Counts kept of one search: one per adapter it opened a socket on (one for a
// search through an adapter's address, one per adapter through 0.0.0.0).
constexpr int kCountedAdapters = 256;

void keep(const unsi_device* device, void* user) {
  static_cast<std::vector<CDeviceEntry>*>(user)->emplace_back(*device);
}

}  // namespace

SearchResult SearchCameras(const unsi_address& nic, int timeout_seconds,
                           std::vector<unsi_adapter_counters>* counters) {
  // The entry point keeps the replies while it reads the sockets and hands them
  // over once the search has ended.
  SearchResult result;
  if (counters == nullptr) {
    result.status =
        unsi_search_once(&nic, timeout_seconds, keep, &result.cameras, nullptr, 0, nullptr);
    return result;
  }
  counters->assign(kCountedAdapters, unsi_adapter_counters{});
  int adapters = 0;
  result.status = unsi_search_once(&nic, timeout_seconds, keep, &result.cameras, counters->data(),
                                   kCountedAdapters, &adapters);
  counters->resize(static_cast<std::size_t>(std::min(adapters, kCountedAdapters)));
  return result;
}

std::optional<CDeviceEntry> FindCamera(const unsi_address& nic, const std::string& mac,
                                       int timeout_seconds) {
  std::uint8_t bytes[6] = {};
  unsigned v[6] = {};
  if (std::sscanf(mac.c_str(), "%2x-%2x-%2x-%2x-%2x-%2x", &v[0], &v[1], &v[2], &v[3], &v[4],
                  &v[5]) != 6)
    return std::nullopt;
  for (int i = 0; i < 6; ++i)
    bytes[i] = static_cast<std::uint8_t>(v[i]);
  // Ends as soon as this camera has answered.
  auto device = std::make_unique<unsi_device>();
  if (unsi_find_device(&nic, bytes, timeout_seconds, device.get()) != UNSI_OK)
    return std::nullopt;
  return CDeviceEntry(*device);
}

}  // namespace lorvane::cli
