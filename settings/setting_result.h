// Setting result codes. Each failure code is also the string number of its message.
#pragma once

// Success is 5000, not zero, so results must be compared with this name.
inline constexpr int SETTING_OK = 5000;
inline constexpr int SETTING_NAME_EMPTY = 5001;
inline constexpr int SETTING_PASSWORD_EMPTY = 5002;
inline constexpr int SETTING_NAME_LENGTH = 5003;
inline constexpr int SETTING_PASSWORD_LENGTH = 5004;
inline constexpr int SETTING_NAME_CHARACTERS = 5005;
inline constexpr int SETTING_PASSWORD_CHARACTERS = 5006;
inline constexpr int SETTING_NO_CAMERA = 5007;
inline constexpr int SETTING_BAD_ADDRESS = 5008;
// Comes from the ping probe alone, after the address has passed the other address checks.
inline constexpr int SETTING_ADDRESS_TAKEN = 5010;
// Also reported for an address that is its own network address under the mask.
inline constexpr int SETTING_BAD_MASK = 5012;
inline constexpr int SETTING_BAD_GATEWAY = 5013;
inline constexpr int SETTING_BAD_PRIMARY_DNS = 5014;
inline constexpr int SETTING_BAD_SECONDARY_DNS = 5015;
inline constexpr int SETTING_BAD_PORT = 5017;
