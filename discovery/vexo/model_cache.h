// The module's model cache: which model each camera is, by MAC. Learnt from every
// camera reply the module reads (live search and one-shot searches alike), so a
// request to a camera already seen needs no preliminary search. Only a real
// (non-empty) model is learnt: a reply without MODEL, or a stray datagram that
// carries a readable MAC, teaches nothing, so it cannot pin a camera to "no model"
// (which would give a PLR camera a lower-case MAC in its requests for the rest of
// the run). Once a MAC has a model it keeps it. Safe to use from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace unsi_vexo {

class model_cache {
 public:
  void remember(const std::uint8_t mac[6], const std::string& model);
  bool find(const std::uint8_t mac[6], std::string& model) const;

 private:
  using key = std::array<std::uint8_t, 6>;
  static key key_of(const std::uint8_t mac[6]);

  mutable std::mutex lock_;
  std::map<key, std::string> models_;
};

}  // namespace unsi_vexo
