#include "res/strings/string_table.h"

#include <algorithm>
#include <array>

namespace lorvane::res {
namespace {

// Kept sorted by number so that lookups can bisect.
constexpr std::array kStrings{
    string_entry{IDS_APP_CAPTION, "Lorvane ver1.0.1"},
    string_entry{IDS_COLUMN_DEVICE_ADDRESS, "Device address(IPv4)"},
    string_entry{IDS_COLUMN_MAC_ADDRESS, "MAC address"},
    string_entry{IDS_COLUMN_DHCP_FIXED, "DHCP/Fixed IP(IPv4)"},
    string_entry{IDS_COLUMN_HTTP_PORT, "HTTP Port No."},
    string_entry{IDS_COLUMN_MODEL, "Model"},
    string_entry{IDS_COLUMN_SERIAL, "Serial No."},
    string_entry{IDS_COLUMN_VERSION, "Version No."},
    string_entry{IDS_COLUMN_NIC_ADDRESS, "IP address of NIC"},
    string_entry{IDS_DHCP, "DHCP"},
    string_entry{IDS_FIXED_IP, "Fixed IP"},
    string_entry{IDS_INVALID_ADMIN_NAME, "Please input valid Administrator name."},
    string_entry{IDS_INVALID_ADMIN_PASSWORD, "Please input valid Administrator password."},
    string_entry{IDS_ADMIN_NAME_LENGTH, "Administrator name must be set 5 to 28 characters."},
    string_entry{IDS_ADMIN_PASSWORD_LENGTH,
                 "Administrator password must be set 5 to 28 characters."},
    string_entry{IDS_ADMIN_NAME_CHARACTERS,
                 "Administrator name is invalid. Please input following characters:0~9 or a~z "
                 "or A~Z."},
    string_entry{IDS_ADMIN_PASSWORD_CHARACTERS,
                 "Administrator password is invalid. Please input following characters:0~9 or "
                 "a~z or A~Z."},
    string_entry{IDS_SELECT_CAMERA, "Please select one camera record at least."},
    string_entry{IDS_INVALID_IP_ADDRESS, "Please input valid IP address."},
    string_entry{IDS_IP_ADDRESS_EXISTS, "IP address has existed, try other IP address please."},
    string_entry{IDS_INVALID_SUBNET_MASK, "Subnet mask is invalid."},
    string_entry{IDS_INVALID_GATEWAY, "Default gateway is invalid."},
    string_entry{IDS_INVALID_PRIMARY_DNS, "Primary DNS server address is invalid."},
    string_entry{IDS_INVALID_SECONDARY_DNS, "Secondary DNS server address is invalid."},
    string_entry{IDS_INVALID_PORT, "Port No. is invalid."},
    string_entry{IDS_SETTING_FAILED, "Setting is failed."},
    string_entry{IDS_SETTING_TIMEOUT, "Timeout"},
    string_entry{IDS_CONFIG_READ_FAILED, "Failed to read from \"redaVud.ini\" file."},
    string_entry{IDS_CONFIG_WRITE_FAILED, "Failed to write back to \"redaVud.ini\" file."},
    string_entry{IDS_SETTING_OK, "Setting is OK."},
    string_entry{IDS_CAPTION_ERROR, "Error"},
    string_entry{IDS_CAPTION_INFORMATION, "Information"},
    string_entry{IDS_STATUS_NO_ENTRIES, "0 entries(Check firewall and network environment)"},
    string_entry{IDS_STATUS_SELECTED, "%d entries selected"},
    string_entry{IDS_STATUS_ENTRIES, "%d entries"},
    string_entry{IDS_DEVICE_LIST_NAME, "Cameras"},
};

constexpr bool sorted_by_number() {
  for (std::size_t i = 1; i < kStrings.size(); ++i) {
    if (kStrings[i - 1].number >= kStrings[i].number)
      return false;
  }
  return true;
}
static_assert(sorted_by_number(), "string table must stay sorted and free of duplicates");

}  // namespace

std::span<const string_entry> string_table() {
  return kStrings;
}

std::optional<std::string_view> find_string(int number) {
  auto it = std::lower_bound(kStrings.begin(), kStrings.end(), number,
                             [](const string_entry& e, int n) { return e.number < n; });
  if (it == kStrings.end() || it->number != number)
    return std::nullopt;
  return it->text;
}

}  // namespace lorvane::res
