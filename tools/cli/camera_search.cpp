#include "tools/cli/camera_search.h"

#include <memory>

#include "discovery/entry_records.h"
#include "discovery/unsi.h"

namespace lorvane::cli {

SearchResult SearchCameras(const unsi_address& nic, int timeout_seconds) {
  SearchResult result;
  // The search runs on this thread and hands each reply over while it is valid;
  // the entry copies what it keeps, as it does for the live search.
  auto device = std::make_unique<unsi_device>();
  struct Context {
    SearchResult* result;
    unsi_device* device;
  } context{&result, device.get()};
  const int code = unsi::instance()->search(
      [](const unsi::device_info& info, void* user) {
        auto* c = static_cast<Context*>(user);
        unsi::to_entry(info, *c->device);
        c->result->cameras.emplace_back(*c->device);
        return true;
      },
      &context, unsi::builtin_module_id(), unsi::from_entry(nic), timeout_seconds);
  result.status = unsi::status_of(code);
  return result;
}

std::optional<CDeviceEntry> FindCamera(const unsi_address& nic, const std::string& mac,
                                       int timeout_seconds) {
  auto found = SearchCameras(nic, timeout_seconds);
  for (auto& camera : found.cameras) {
    if (camera.GetMacText() == mac)
      return std::move(camera);
  }
  return std::nullopt;
}

}  // namespace lorvane::cli
