// The string table: every text the program shows, with its number. Setting result codes
// double as message numbers. A new text is its number here and its line in kStringTexts;
// string_table.h looks texts up.
#pragma once

#include <array>
#include <string_view>

namespace lorvane::res {

struct string_entry {
  int number;
  std::string_view text;
};

inline constexpr int IDS_APP_CAPTION = 100;

// List column titles (app/column_table.h puts them in order); they are the columns'
// identities.
inline constexpr int IDS_COLUMN_DEVICE_ADDRESS = 183;
inline constexpr int IDS_COLUMN_MAC_ADDRESS = 184;
inline constexpr int IDS_COLUMN_DHCP_FIXED = 185;
inline constexpr int IDS_COLUMN_HTTP_PORT = 186;
inline constexpr int IDS_COLUMN_MODEL = 187;
inline constexpr int IDS_COLUMN_SERIAL = 188;
inline constexpr int IDS_COLUMN_VERSION = 189;
inline constexpr int IDS_COLUMN_NIC_ADDRESS = 190;
// The header menu's text of the NIC column, which is not quite its title.
inline constexpr int IDS_MENU_NIC_ADDRESS = 191;

inline constexpr int IDS_DHCP = 700;
inline constexpr int IDS_FIXED_IP = 701;

// The numbers in this group have gaps, such as 5009 and 5011, so they cannot be walked by
// counting. A new message also needs an entry in the string table, placed in ascending order.
inline constexpr int IDS_INVALID_ADMIN_NAME = 5001;
inline constexpr int IDS_INVALID_ADMIN_PASSWORD = 5002;
inline constexpr int IDS_ADMIN_NAME_LENGTH = 5003;
inline constexpr int IDS_ADMIN_PASSWORD_LENGTH = 5004;
inline constexpr int IDS_ADMIN_NAME_CHARACTERS = 5005;
inline constexpr int IDS_ADMIN_PASSWORD_CHARACTERS = 5006;
inline constexpr int IDS_SELECT_CAMERA = 5007;
inline constexpr int IDS_INVALID_IP_ADDRESS = 5008;
inline constexpr int IDS_IP_ADDRESS_EXISTS = 5010;
inline constexpr int IDS_INVALID_SUBNET_MASK = 5012;
inline constexpr int IDS_INVALID_GATEWAY = 5013;
inline constexpr int IDS_INVALID_PRIMARY_DNS = 5014;
inline constexpr int IDS_INVALID_SECONDARY_DNS = 5015;
inline constexpr int IDS_INVALID_PORT = 5017;
inline constexpr int IDS_SETTING_FAILED = 5038;
inline constexpr int IDS_SETTING_TIMEOUT = 5039;
inline constexpr int IDS_CONFIG_READ_FAILED = 5040;
inline constexpr int IDS_CONFIG_WRITE_FAILED = 5041;
inline constexpr int IDS_SETTING_OK = 6001;
inline constexpr int IDS_CAPTION_ERROR = 7001;
inline constexpr int IDS_CAPTION_INFORMATION = 7002;

inline constexpr int IDS_STATUS_NO_ENTRIES = 60400;
// The text for this number and the next contains %d and has to be formatted with one int; the text
// for no entries has no placeholder.
inline constexpr int IDS_STATUS_SELECTED = 60401;
inline constexpr int IDS_STATUS_ENTRIES = 60402;

// The device list's name for screen readers (a list has no caption of its own to show).
inline constexpr int IDS_DEVICE_LIST_NAME = 60410;

// Kept sorted by number so that lookups can bisect.
inline constexpr std::array kStringTexts{
    string_entry{IDS_APP_CAPTION, "Lorvane ver1.0.1"},
    string_entry{IDS_COLUMN_DEVICE_ADDRESS, "Device address(IPv4)"},
    string_entry{IDS_COLUMN_MAC_ADDRESS, "MAC address"},
    string_entry{IDS_COLUMN_DHCP_FIXED, "DHCP/Fixed IP(IPv4)"},
    string_entry{IDS_COLUMN_HTTP_PORT, "HTTP Port No."},
    string_entry{IDS_COLUMN_MODEL, "Model"},
    string_entry{IDS_COLUMN_SERIAL, "Serial No."},
    string_entry{IDS_COLUMN_VERSION, "Version No."},
    string_entry{IDS_COLUMN_NIC_ADDRESS, "IP address of NIC"},
    string_entry{IDS_MENU_NIC_ADDRESS, "IP Address of NIC"},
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

}  // namespace lorvane::res
