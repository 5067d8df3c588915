/*
 * Builds the printable row of a camera from its search record and puts rows in display order.
 */
#include "tools/cli/device_row.h"

#include <algorithm>

#include "app/device_order.h"
#include "app/text_utils.h"

namespace lorvane::cli {

DeviceRow MakeDeviceRow(const CDeviceEntry& entry) {
  DeviceRow row;
  FillDeviceDetail(row.detail, entry);
  row.dhcp = entry.GetDhcp() == 1;
  row.http_port = entry.GetHttpPort();
  row.mask = MakeAddressText(entry.GetSubnetMask());
  row.gateway = MakeAddressText(entry.GetGateway());
  row.dns_auto = entry.GetDnsAuto() != 0;
  // Pointers avoid copying the two texts, and their order keeps the primary first; if only the
  // secondary is set, it becomes dns[0].
  for (const std::string* dns : {&entry.GetPrimaryDns(), &entry.GetSecondaryDns()}) {
    if (!dns->empty())
      row.dns.push_back(*dns);
  }
  return row;
}

void SortAsDeviceList(std::vector<DeviceRow>& rows) {
  std::sort(rows.begin(), rows.end(), [](const DeviceRow& a, const DeviceRow& b) {
    const int c = CompareDeviceAddressTexts(a.detail.GetAddressText(), b.detail.GetAddressText());
    if (c != 0)
      return c < 0;
    // Reached only when the addresses compare equal.
    return a.detail.GetMacText() < b.detail.GetMacText();
  });
}

}  // namespace lorvane::cli
