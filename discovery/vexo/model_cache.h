// The module's model cache: which model each camera is, by MAC. Learnt from every
// camera reply the module reads (live search and one-shot searches alike), so a
// request to a camera already seen needs no preliminary search. A reply without
// MODEL (older firmware leaves it out) is learnt too, as the empty model: that
// camera is known, and its requests carry the lower-case MAC. A real model heard
// later replaces an empty one (a PLR camera first heard without its model then gets
// its upper-case MAC); once a MAC has a real model it keeps it. Safe to use from any
// thread.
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
