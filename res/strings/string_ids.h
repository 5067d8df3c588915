// Numbers of the string table. Setting result codes double as message numbers.
#pragma once

namespace lorvane::res {

inline constexpr int IDS_APP_CAPTION = 100;

// List column titles, in title order 0-7; they are the columns' identities.
inline constexpr int IDS_COLUMN_DEVICE_ADDRESS = 183;
inline constexpr int IDS_COLUMN_MAC_ADDRESS = 184;
inline constexpr int IDS_COLUMN_DHCP_FIXED = 185;
inline constexpr int IDS_COLUMN_HTTP_PORT = 186;
inline constexpr int IDS_COLUMN_MODEL = 187;
inline constexpr int IDS_COLUMN_SERIAL = 188;
inline constexpr int IDS_COLUMN_VERSION = 189;
inline constexpr int IDS_COLUMN_NIC_ADDRESS = 190;
inline constexpr int IDS_COLUMN_FIRST = IDS_COLUMN_DEVICE_ADDRESS;
inline constexpr int IDS_COLUMN_COUNT = 8;

inline constexpr int IDS_DHCP = 700;
inline constexpr int IDS_FIXED_IP = 701;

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
inline constexpr int IDS_STATUS_SELECTED = 60401;
inline constexpr int IDS_STATUS_ENTRIES = 60402;

// The device list's name for screen readers (a list has no caption of its own to show).
inline constexpr int IDS_DEVICE_LIST_NAME = 60410;

}  // namespace lorvane::res
