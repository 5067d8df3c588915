// The input of `plan`: rows read from a CSV file, or made by a rule from the
// cameras a search found (filtered by patterns, put in order, given addresses
// one after another). Pure text work: no sockets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/device_records.h"

namespace lorvane::cli {

// What one camera is to get. Empty optionals keep what the camera has now
// (DNS servers, HTTP port), as the settings form shows the current values.
struct PlanEntry {
  std::string mac;  // lower case joined by "-" when it is a MAC text; else as typed
  bool dhcp = false;
  std::string ip;  // fixed address; empty with dhcp
  std::string mask;
  std::string gateway;             // may be empty
  std::optional<std::string> dns;  // "auto" or "PRIMARY[,SECONDARY]"
  std::optional<std::string> port;
  int line = 0;                       // the CSV line, 0 for a rule's row
  std::vector<std::string> problems;  // found while reading the row
};

// Values from the command line for CSV cells left empty.
struct PlanDefaults {
  std::string mask;
  std::string gateway;
  std::optional<std::string> dns;
  std::optional<std::string> port;
};

struct CsvPlan {
  std::vector<PlanEntry> entries;
  std::string error;  // a problem of the whole file (no header, unknown column)
};

// Reads `mac,ip[,mask,gateway,dns1,dns2,port]` with a header line naming the
// columns (in any order; mac and ip required). "dhcp" in the ip column asks for
// DHCP. Fields may be quoted as RFC 4180 says; cells missing at the end of a
// line are empty; blank lines are skipped.
CsvPlan ParsePlanCsv(const std::string& text, const PlanDefaults& defaults);

// The fields of one CSV line (quotes removed, "" inside quotes is one quote).
// Nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitCsvLine(const std::string& line);

struct PlanRule {
  std::string from;  // the first address
  long long step = 1;
  PlanDefaults values;              // mask (required), gateway, DNS, port
  std::vector<std::string> models;  // shell patterns; a camera must match one of
  std::vector<std::string> nics;    // each given list (case is ignored)
  std::vector<std::string> macs;
  std::string order = "mac";  // mac, serial or ip
};

// A usage problem of the rule in words, or nothing.
std::optional<std::string> CheckPlanRule(const PlanRule& rule);

// The cameras a rule picks, in the rule's order; equal keys follow the MAC text.
std::vector<CDeviceEntry> SelectCameras(const PlanRule& rule,
                                        const std::vector<CDeviceEntry>& cameras);

// One row per picked camera: from, from + step, ...; an address past
// 255.255.255.255 is left empty (the checks then refuse it).
std::vector<PlanEntry> ExpandRule(const PlanRule& rule, const std::vector<CDeviceEntry>& picked);

// Case-insensitive shell pattern match against any of patterns; true for none.
bool MatchesAny(const std::string& text, const std::vector<std::string>& patterns);

}  // namespace lorvane::cli
