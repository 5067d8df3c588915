// What `plan` prints: the checked plan (--dry-run) and the result of applying
// it, as a table, JSON or CSV. Pure text work.
#pragma once

#include <string>
#include <vector>

#include "tools/cli/plan_check.h"

namespace lorvane::cli {

// How one row ended when the plan was applied.
struct PlanResult {
  std::string mac;
  std::string old_ip;
  std::string new_ip;  // "dhcp" for DHCP
  std::string status;  // "verified", "acknowledged", kNotVerifiedText, "refused",
                       // "timeout", "failed" or "not sent"
  std::string message;
  int exit_code = 0;  // the exit code this row alone would give
};

// The new address text of a row: the address, or "dhcp".
std::string NewAddressText(const PlanRow& row);
// The camera's address as the search found it; empty when it was not found.
std::string OldAddressText(const PlanRow& row);

// Columns mac, nic, old_ip, new_ip, mask, gateway, dns, http_port, problems.
std::string FormatPlan(const std::vector<PlanRow>& rows, const std::string& format);
// Columns mac, old_ip, new_ip, status, message.
std::string FormatResults(const std::vector<PlanResult>& results, const std::string& format);

}  // namespace lorvane::cli
