// The checks of `plan` before anything is sent: every row through the settings
// form's own rules and messages, then the plan as a whole (one address for two
// cameras, an address another camera holds, a camera the search did not find).
// No sockets: the ping probe is handed in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/device_records.h"
#include "app/home_page.h"
#include "settings/device_struct.h"
#include "tools/cli/plan_input.h"

namespace lorvane::cli {

struct PlanRow {
  PlanEntry entry;
  std::optional<CDeviceEntry> camera;  // as the search found it
  DeviceStruct setting;                // the record to send, without credentials
  bool same_address = false;           // the new address is the camera's own
  std::vector<std::string> problems;   // empty: the row may be sent
};

struct PlanCheckOptions {
  std::string user;
  bool ping_check = false;
  PingProbe probe;  // used only with ping_check
};

// The form's checks of the administrator name and password, once for the plan:
// the message of the first failure, or nothing.
std::optional<std::string> CheckCredentials(const std::string& user, const std::string& password);

// Builds and checks every row against the cameras of the search.
std::vector<PlanRow> CheckPlan(const std::vector<PlanEntry>& entries,
                               const std::vector<CDeviceEntry>& cameras,
                               const PlanCheckOptions& options);

bool HasProblems(const std::vector<PlanRow>& rows);

}  // namespace lorvane::cli
