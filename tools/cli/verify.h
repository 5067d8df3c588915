// Checked settings: after a camera acknowledged a setting, search until it
// answers with the new values or a time limit passes. An acknowledgement alone
// does not prove that the camera applied what it was sent.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/device_records.h"
#include "discovery/unsi_entry.h"
#include "settings/device_struct.h"

namespace lorvane::cli {

// Exit code of a setting that was acknowledged but not seen with its values.
inline constexpr int EXIT_NOT_VERIFIED = 6;

inline constexpr const char* kVerifiedText = "verified";
inline constexpr const char* kNotVerifiedText = "acknowledged, not seen with the new values";

struct VerifyOptions {
  bool verify = false;
  int timeout_seconds = 30;
};

// The values a camera reports once it applied a setting, in the forms the
// request carried them (dotted texts without leading zeros).
struct ExpectedValues {
  bool dhcp = false;
  std::string ip;       // fixed address only
  std::string mask;     // fixed address only
  std::string gateway;  // empty: not sent, so not compared
  bool dns_auto = true;
  std::string primary_dns;  // "0.0.0.0" stands for an empty server
  std::string secondary_dns;
  std::uint16_t port = 80;
};

ExpectedValues ExpectedOf(const DeviceStruct& sent);

// Does the camera's reply show every expected value? A camera moved to DHCP
// shows its DHCP flag and an address other than 0.0.0.0.
bool ShowsValues(const CDeviceEntry& seen, const ExpectedValues& expected);

// Searches through nic for the camera (MAC text) until it answers with the
// expected values or timeout passes. The last reply seen is left in last.
bool WaitForValues(const unsi_address& nic, const std::string& mac, const ExpectedValues& expected,
                   std::chrono::seconds timeout, std::optional<CDeviceEntry>& last);

// set-network --verify after the ACK: waits for the values of sent, prints
// "verified" (exit 0) or kNotVerifiedText on standard error (EXIT_NOT_VERIFIED).
int ReportVerified(const unsi_address& nic, const std::string& mac, const DeviceStruct& sent,
                   const VerifyOptions& options);

}  // namespace lorvane::cli
