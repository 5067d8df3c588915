// What the device-list benchmarks (panel, sort, memory) share: the clock they read,
// the generated cameras' details, search stand-ins that never broadcast, and the
// offscreen application they run in. Header only.
#pragma once

#include <QApplication>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "discovery/unsi_entry.h"

namespace lorvane::bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Port, model, serial, version and DHCP of a generated camera, drawn from `random` in
// that order (after the caller's own draws for MAC and addresses).
inline void random_details(unsi_device& d, std::mt19937& random) {
  static const char* const models[] = {"VX-100", "VX-200", "VX-1000", "DN-3", "PTZ-9"};
  static const std::uint16_t ports[] = {80, 8080, 10000, 554, 8000};
  d.http_port = ports[random() % 5];
  std::snprintf(d.model, sizeof d.model, "%s", models[random() % 5]);
  std::snprintf(d.serial, sizeof d.serial, "S%08u", static_cast<unsigned>(random()));
  std::snprintf(d.software_version, sizeof d.software_version, "1.%u.%u",
                static_cast<unsigned>(random() % 10), static_cast<unsigned>(random() % 30));
  d.dhcp = static_cast<std::uint8_t>(random() % 2);
}

// Search stand-ins for the controller: a panel built with them never broadcasts.
inline int no_search_start(const unsi_address*, unsi_device_callback, void*, unsi_device_callback,
                           void*, unsi_device_callback, void*, unsi_changed_callback, void*) {
  return 0;
}
inline int no_search_stop() {
  return 0;
}

// The Qt application, offscreen unless QT_QPA_PLATFORM says otherwise; it lives as long
// as this object.
class OffscreenApp {
 public:
  explicit OffscreenApp(const char* name) : name_(offscreen(name)), app_(argc_, argv_) {}

 private:
  static std::string offscreen(const char* name) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return name;
  }

  int argc_ = 1;
  std::string name_;
  char* argv_[2] = {name_.data(), nullptr};
  QApplication app_;
};

}  // namespace lorvane::bench
