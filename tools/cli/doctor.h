// `doctor`: why cameras may be missing, adapter by adapter.
#pragma once

#include <string>

#include "discovery/unsi_entry.h"

namespace lorvane::cli {

struct DoctorOptions {
  unsi_address nic{UNSI_FAMILY_IPV4, {}};  // 0.0.0.0: every adapter
  int timeout_seconds = 2;                 // the short search on each adapter
  bool ping_check = false;                 // probe suggested addresses with a ping
  std::string format = "table";            // table or json
  std::string proc_sys = "/proc/sys";      // where the system's settings are read
  std::string proc_net = "/proc/net";      // and its neighbour table
};

int RunDoctor(const DoctorOptions& options);

}  // namespace lorvane::cli
