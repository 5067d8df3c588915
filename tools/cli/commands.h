// Five of lorvane-cli's seven commands: discover, watch, set-network, reboot and set-time,
// each registered in main.cpp. The other two, plan and doctor, have headers of their own
// (plan.h, doctor.h) and are registered by installer_commands.h. Each returns the process
// exit code.
#pragma once

#include <cstdint>
#include <string>

#include "discovery/unsi_entry.h"
#include "tools/cli/setting_options.h"
#include "tools/cli/verify.h"

namespace lorvane::cli {

struct DiscoverOptions {
  unsi_address nic{UNSI_FAMILY_IPV4, {}};
  int timeout_seconds = 3;
  std::string format = "table";  // table, json or csv
};
int RunDiscover(const DiscoverOptions& options);

struct WatchOptions {
  unsi_address nic{UNSI_FAMILY_IPV4, {}};
  std::string format = "table";  // table or json
  double duration_seconds = 0;   // 0: until Ctrl+C
  bool stats = false;            // the search's counts on standard error, once a cycle
};
int RunWatch(const WatchOptions& options);

// Seconds a search for one camera's current settings waits for answers.
inline constexpr int kLookupSeconds = 3;

// With verify, an acknowledged setting is followed by searches for the new values.
int RunSetNetwork(const NetworkOptions& options, const unsi_address& nic, bool password_stdin,
                  const VerifyOptions& verify = {});

struct RebootOptions {
  std::string mac;  // in MacArgument's form
  std::string user;
  unsi_address nic{UNSI_FAMILY_IPV4, {}};
  bool password_stdin = false;
};
int RunReboot(const RebootOptions& options);

struct TimeOptions {
  std::string mac;  // in MacArgument's form
  std::int64_t time = 0;
  std::int64_t time_zone = 0;
  unsi_address nic{UNSI_FAMILY_IPV4, {}};
};
int RunSetTime(const TimeOptions& options);

}  // namespace lorvane::cli
