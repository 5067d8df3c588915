// One camera as lorvane-cli prints it: the texts of its device-list row plus the
// values a script needs that the list does not show (mask, gateway, DNS).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/device_records.h"

namespace lorvane::cli {

struct DeviceRow {
  CKPXDeviceDetail detail;  // the list's texts, filled as the device list fills them
  bool dhcp = false;        // the DHCP flag is exactly 1, as "DHCP" in the list
  std::uint16_t http_port = 0;
  std::string mask;
  std::string gateway;
  bool dns_auto = false;
  std::vector<std::string> dns;  // the non-empty DNS texts, primary first
};

DeviceRow MakeDeviceRow(const CDeviceEntry& entry);

// Sorts as the device list sorts its first column (device address, ascending);
// cameras with equal addresses follow their MAC texts so that output is stable.
void SortAsDeviceList(std::vector<DeviceRow>& rows);

}  // namespace lorvane::cli
