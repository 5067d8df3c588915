// `plan`: addresses for many cameras at once, from a CSV file or a rule, checked
// as a whole before anything is sent, then applied one camera at a time.
#pragma once

#include <string>

#include "discovery/unsi_entry.h"
#include "tools/cli/plan_input.h"
#include "tools/cli/verify.h"

namespace lorvane::cli {

struct PlanOptions {
  std::string csv_file;  // empty: the rule
  PlanRule rule;
  std::string user;
  unsi_address nic{UNSI_FAMILY_IPV4, {}};  // adapter to search through
  int search_seconds = 3;
  bool ping_check = false;
  bool dry_run = false;
  bool keep_going = false;
  bool password_stdin = false;
  VerifyOptions verify{true, 30};
  std::string format = "table";  // table, json or csv
};

int RunPlan(const PlanOptions& options);

}  // namespace lorvane::cli
