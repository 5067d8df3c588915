// lorvane-camsim's camera file (--cameras): any text. It either gives cameras
// that each answer by their own MAC text, or fails with an exception; it never
// crashes, and no two cameras share a MAC.
#include <cstdint>
#include <exception>
#include <set>
#include <string>

#include "fuzz/fuzz_check.h"
#include "tools/camsim/fleet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    camsim::Fleet fleet = camsim::Fleet::from_json(text, camsim::FleetOptions{});
    std::set<std::string> macs;
    for (const camsim::Camera& camera : fleet.cameras()) {
      const std::string mac = camsim::mac_text(camera.mac);
      lorvane_fuzz::require(macs.insert(mac).second);
      lorvane_fuzz::require(fleet.find(mac) != nullptr);
    }
  } catch (const std::exception&) {
    // A readable refusal is the expected outcome for most inputs.
  }
  return 0;
}
