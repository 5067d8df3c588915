#include "discovery/vexo/model_cache.h"

#include <algorithm>

namespace unsi_vexo {

model_cache::key model_cache::key_of(const std::uint8_t mac[6]) {
  key k{};
  // The bytes are copied because a map keyed by the pointer would compare addresses, not MACs.
  std::copy(mac, mac + 6, k.begin());
  return k;
}

void model_cache::remember(const std::uint8_t mac[6], const std::string& model) {
  const key k = key_of(mac);
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = models_.find(k);
  if (found == models_.end()) {
    models_.emplace(k, model);
  } else if (found->second.empty()) {
    found->second = model;  // a real model wins over none
  }
}

bool model_cache::find(const std::uint8_t mac[6], std::string& model) const {
  const key k = key_of(mac);
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = models_.find(k);
  if (found == models_.end()) {
    // On a miss the caller's model text stays unchanged.
    return false;
  }
  model = found->second;
  return true;
}

}  // namespace unsi_vexo
