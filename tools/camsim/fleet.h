// The simulated cameras: made from options or read from a JSON file, and found
// by MAC text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/camsim/camera.h"

namespace camsim {

// How cameras are made when no JSON file is given; the defaults are documented
// in --help. Camera i (from 0) gets address first_ip + i, MAC prefix + (i + 1),
// model, version round robin, serial serial_prefix + (i + 1) and port
// http_port + i * http_port_step.
struct FleetOptions {
  int count = 1;
  std::string first_ip = "192.168.0.100";
  std::string mask = "255.255.255.0";
  std::string gateway = "192.168.0.1";
  std::string mac_prefix = "02-4c-56";
  std::vector<std::string> models{"LV-100", "LV-200", "PLR-300"};
  std::vector<std::string> versions{"1.0.0"};
  std::string serial_prefix = "SN";
  int http_port = 80;
  int http_port_step = 0;
  bool dhcp = false;
  bool no_model = false;  // replies leave MODEL out
  std::string admin_user = "admin";
  std::string admin_password = "admin";
  int selected_count = -1;  // cameras affected by signals and --silent-after; -1 = all
};

class Fleet {
 public:
  // Throws std::invalid_argument with a readable message on bad options.
  static Fleet from_options(const FleetOptions& options);
  // Cameras from a JSON document; keys a camera leaves out come from options.
  static Fleet from_json(const std::string& text, const FleetOptions& options);

  std::vector<Camera>& cameras() { return cameras_; }
  const std::vector<Camera>& cameras() const { return cameras_; }

  // The camera whose MAC text equals text, ignoring case.
  Camera* find(std::string_view text);

 private:
  void add(Camera camera);

  std::vector<Camera> cameras_;
  std::unordered_map<std::uint64_t, std::size_t> by_mac_;
};

}  // namespace camsim
