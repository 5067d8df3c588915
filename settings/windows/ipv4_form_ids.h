// Control numbers of the IPv4 settings form (template 106).
#pragma once

namespace lorvane::settings::form {

// The radios form three pairs: address, DNS and port. The form state changes both members of a
// pair together, so one is on and the other off.
inline constexpr int kDhcpRadio = 1002;
inline constexpr int kFixedIpRadio = 1036;
inline constexpr int kIpAddressLabel = 1007;
// The numbers of the edits are repeated in setting_messages.cpp for the focus after a failed
// check; change both together.
inline constexpr int kIpAddressEdit = 1029;
inline constexpr int kSubnetMaskLabel = 1001;
inline constexpr int kSubnetMaskEdit = 1005;
inline constexpr int kGatewayLabel = 1003;
inline constexpr int kGatewayEdit = 1030;
inline constexpr int kPingCheck = 1039;
inline constexpr int kAddressGroup = 1016;
inline constexpr int kDnsAutoRadio = 1008;
inline constexpr int kDnsManualRadio = 1037;
inline constexpr int kPrimaryDnsLabel = 1012;
inline constexpr int kPrimaryDnsEdit = 1032;
inline constexpr int kSecondaryDnsLabel = 1013;
inline constexpr int kSecondaryDnsEdit = 1033;
inline constexpr int kDnsGroup = 1017;
inline constexpr int kPortLabel = 1034;
inline constexpr int kPort80Radio = 1015;
inline constexpr int kPortCustomRadio = 1038;
inline constexpr int kPortEdit = 1031;
inline constexpr int kPortRangeLabel = 1018;
inline constexpr int kAdminNameLabel = 1040;
inline constexpr int kAdminNameEdit = 1042;
inline constexpr int kAdminPasswordLabel = 1041;
inline constexpr int kAdminPasswordEdit = 1043;
// The separator and the two buttons are placed upward from the bottom edge, and
// LayoutIpv4FormBottom needs all three in its map.
inline constexpr int kSeparator = 200;
inline constexpr int kSetButton = 1025;
inline constexpr int kCancelButton = 1024;

// Five characters hold the largest port the checks accept, 65534.
inline constexpr int kPortEditLimit = 5;

}  // namespace lorvane::settings::form
