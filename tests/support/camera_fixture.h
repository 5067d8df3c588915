// Cameras as the framework hands them to a callback, made by number, for the tests
// of the row model, the search controller and the device panel. Header only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/device_records.h"
#include "tests/support/unsi_address.h"

namespace lorvane::test {

struct CameraSpec {
  int number = 1;  // MAC 02-00-00-00-hi-lo and the serial S<number>
  std::uint8_t address[4] = {192, 168, 0, 100};
  std::uint16_t port = 80;
  const char* model = "VX-100";
  const char* version = "1.0.0";
  std::uint8_t dhcp = 0;
};

inline unsi_device MakeCamera(const CameraSpec& spec) {
  unsi_device d{};
  const std::uint8_t mac[6] = {0x02,
                               0,
                               0,
                               0,
                               static_cast<std::uint8_t>(spec.number >> 8),
                               static_cast<std::uint8_t>(spec.number)};
  std::memcpy(d.mac, mac, 6);
  d.address = ipv4(spec.address[0], spec.address[1], spec.address[2], spec.address[3]);
  d.http_port = spec.port;
  d.nic_address = ipv4(10, 77, 1, 1);
  std::snprintf(d.model, sizeof d.model, "%s", spec.model);
  std::snprintf(d.serial, sizeof d.serial, "S%d", spec.number);
  std::snprintf(d.software_version, sizeof d.software_version, "%s", spec.version);
  d.subnet_mask = ipv4(255, 255, 255, 0);
  d.dhcp = spec.dhcp;
  return d;
}

// Camera `number` at 192.168.0.<last>, with the given port and model.
inline CameraSpec Camera(int number, std::uint8_t last, std::uint16_t port = 80,
                         const char* model = "VX-100") {
  CameraSpec spec;
  spec.number = number;
  spec.address[3] = last;
  spec.port = port;
  spec.model = model;
  return spec;
}

inline std::shared_ptr<CDeviceEntry> MakeEntry(const CameraSpec& spec) {
  return std::make_shared<CDeviceEntry>(MakeCamera(spec));
}

// Camera n at 192.168.<n / 250>.<n % 250 + 1>.
inline CameraSpec NumberedCamera(int n) {
  CameraSpec spec;
  spec.number = n;
  spec.address[2] = static_cast<std::uint8_t>(n / 250);
  spec.address[3] = static_cast<std::uint8_t>(n % 250 + 1);
  return spec;
}

inline std::string MacOf(int number) {
  char text[18];
  std::snprintf(text, sizeof text, "02-00-00-00-%02x-%02x", (number >> 8) & 0xff, number & 0xff);
  return text;
}

}  // namespace lorvane::test
