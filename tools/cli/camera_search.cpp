#include "tools/cli/camera_search.h"

#include <cstdio>
#include <deque>
#include <memory>

#include "discovery/entry_records.h"
#include "discovery/unsi.h"

namespace lorvane::cli {

SearchResult SearchCameras(const unsi_address& nic, int timeout_seconds,
                           unsi::search_counters* counters) {
  // The callback runs on the thread that drains the sockets, between two
  // receives: it only keeps a copy, so that a burst of answers finds the socket
  // read again at once. The records are built after the search.
  std::deque<unsi::device_info> answers;
  const auto keep = [](const unsi::device_info& info, void* user) {
    static_cast<std::deque<unsi::device_info>*>(user)->push_back(info);
    return true;
  };
  int code = unsi::result_no_module;
  if (counters != nullptr) {
    if (const auto module = unsi::instance()->find_module(unsi::builtin_module_id()))
      code =
          module->counted_search(keep, &answers, unsi::from_entry(nic), timeout_seconds, *counters);
  } else {
    code = unsi::instance()->search(keep, &answers, unsi::builtin_module_id(),
                                    unsi::from_entry(nic), timeout_seconds);
  }

  SearchResult result;
  result.status = unsi::status_of(code);
  result.cameras.reserve(answers.size());
  auto device = std::make_unique<unsi_device>();
  for (const auto& info : answers) {
    unsi::to_entry(info, *device);
    result.cameras.emplace_back(*device);
  }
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
  const auto module = unsi::instance()->find_module(unsi::builtin_module_id());
  if (!module)
    return std::nullopt;
  // Ends as soon as this camera has answered.
  unsi::device_info info;
  if (!module->find_device(unsi::from_entry(nic), bytes, timeout_seconds, info))
    return std::nullopt;
  auto device = std::make_unique<unsi_device>();
  unsi::to_entry(info, *device);
  return CDeviceEntry(*device);
}

}  // namespace lorvane::cli
