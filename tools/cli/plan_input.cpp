/*
 * Produces the list of plan entries in one of two ways. For a CSV file, ParsePlanCsv cuts the text
 * into lines, SplitCsvLine cuts a line into fields, and entry_of fills an entry from them and the
 * defaults. For a rule, SelectCameras filters and sorts the cameras and ExpandRule numbers them in
 * that order. CheckPlanRule has to pass first, because ExpandRule does not test the first address
 * or the step again. A bad header ends the reading, while a bad row only carries its problems
 * along.
 */
#include "tools/cli/plan_input.h"

#include <arpa/inet.h>
#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "app/inet_address.h"
#include "tools/cli/device_row.h"
#include "tools/cli/setting_options.h"

namespace lorvane::cli {
namespace {

// Strips spaces, tabs and carriage returns at both ends; a text of nothing else becomes empty.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos)
    return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 0x7F can have as char.
std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const char* const kColumns[] = {"mac", "ip", "mask", "gateway", "dns1", "dns2", "port"};

bool known_column(const std::string& name) {
  return std::find(std::begin(kColumns), std::end(kColumns), name) != std::end(kColumns);
}

// A missing cell and a blank one both read as empty text, so the defaults fill either.
PlanEntry entry_of(const std::map<std::string, std::string>& cells, const PlanDefaults& defaults,
                   int line) {
  auto cell = [&](const char* name) {
    const auto it = cells.find(name);
    return it == cells.end() ? std::string() : trimmed(it->second);
  };
  PlanEntry entry;
  entry.line = line;
  const std::string mac = cell("mac");
  if (const auto parsed = MacArgument(mac)) {
    entry.mac = *parsed;
  } else {
    // The text is kept as typed, so the output can show which row is meant.
    entry.mac = mac;
    entry.problems.push_back("not a MAC address: \"" + mac + "\"");
  }

  const std::string ip = cell("ip");
  const std::string dns1 = cell("dns1");
  const std::string dns2 = cell("dns2");
  if (!dns1.empty() || !dns2.empty())
    entry.dns = dns2.empty() ? dns1 : dns1 + "," + dns2;
  else
    entry.dns = defaults.dns;
  const std::string port = cell("port");
  entry.port = port.empty() ? defaults.port : std::optional<std::string>(port);

  // Returns before the defaults for mask and gateway are used, so they do no harm to a DHCP row;
  // only values in the row's own cells are refused.
  if (lower(ip) == "dhcp") {
    entry.dhcp = true;
    if (!cell("mask").empty() || !cell("gateway").empty())
      entry.problems.push_back("DHCP takes no mask or gateway");
    return entry;
  }
  entry.ip = ip;
  entry.mask = cell("mask").empty() ? defaults.mask : cell("mask");
  entry.gateway = cell("gateway").empty() ? defaults.gateway : cell("gateway");
  if (ip.empty())
    entry.problems.push_back("no address: give one, or \"dhcp\"");
  else if (entry.mask.empty())
    entry.problems.push_back("a fixed address needs a mask (column mask or --mask)");
  // The value may come from the defaults, so "auto" given there is reported for each fixed row
  // without DNS cells.
  if (entry.dns && trimmed(*entry.dns) == "auto")
    entry.problems.push_back("a fixed address comes with typed DNS servers");
  return entry;
}

std::uint32_t value_of(const CDeviceEntry& camera) {
  const auto& b = camera.GetAddress().bytes;
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         b[3];
}

}  // namespace

// Starts with one field, so an empty line gives one empty field and "a,," gives three. The line
// "b,""c""",d gives the two fields b,"c" and d.
std::optional<std::vector<std::string>> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // The doubled quote must be tested before the closing one, or the first of the pair would
      // end the quoted part. The extra step skips the second.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (quoted)
    return std::nullopt;
  return fields;
}

// The first line that is not blank is the header; until it is read, header is empty, and that is
// the only state kept between lines. Lines are cut before quotes are read, so a quote must close
// on its own line.
CsvPlan ParsePlanCsv(const std::string& text, const PlanDefaults& defaults) {
  CsvPlan plan;
  std::vector<std::string> header;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    // For a last line without a newline this goes past the end of the text, which ends the loop.
    start = end + 1;
    // Counted before blank lines are skipped, so messages give the line as an editor shows it.
    ++number;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (trimmed(line).empty())
      continue;
    const auto fields = SplitCsvLine(line);
    if (header.empty()) {
      if (!fields) {
        plan.error = "line " + std::to_string(number) + ": a quote is left open";
        return plan;
      }
      for (const auto& field : *fields) {
        const std::string name = lower(trimmed(field));
        if (!known_column(name)) {
          plan.error = "line " + std::to_string(number) + ": unknown column \"" + name +
                       "\" (the header names mac, ip, mask, gateway, dns1, dns2, port)";
          return plan;
        }
        if (std::find(header.begin(), header.end(), name) != header.end()) {
          plan.error = "line " + std::to_string(number) + ": column \"" + name + "\" twice";
          return plan;
        }
        header.push_back(name);
      }
      if (std::find(header.begin(), header.end(), "mac") == header.end() ||
          std::find(header.begin(), header.end(), "ip") == header.end()) {
        plan.error = "line " + std::to_string(number) + ": the header needs the columns mac and ip";
        return plan;
      }
      continue;
    }
    // The line still becomes an entry, so it appears in the plan with its number and reading goes
    // on.
    if (!fields) {
      PlanEntry entry;
      entry.line = number;
      entry.problems.push_back("a quote is left open");
      plan.entries.push_back(std::move(entry));
      continue;
    }
    std::map<std::string, std::string> cells;
    // Both bounds are needed: a short line leaves cells out of the map, and surplus fields have no
    // column name.
    for (std::size_t i = 0; i < header.size() && i < fields->size(); ++i)
      cells[header[i]] = (*fields)[i];
    PlanEntry entry = entry_of(cells, defaults, number);
    // Cells missing at the end are empty; more cells than columns is a mistake.
    if (fields->size() > header.size())
      entry.problems.push_back(std::to_string(fields->size()) + " fields where the header has " +
                               std::to_string(header.size()));
    plan.entries.push_back(std::move(entry));
  }
  if (header.empty())
    plan.error = "no header line (mac,ip[,mask,gateway,dns1,dns2,port])";
  return plan;
}

// Reports the first failure only. The limits on the step also keep the sums in ExpandRule positive
// and far from 64-bit overflow.
std::optional<std::string> CheckPlanRule(const PlanRule& rule) {
  if (InetAddr(rule.from) == NO_ADDRESS)
    return "--from: not an IPv4 address: " + rule.from;
  if (rule.step < 1 || rule.step > 65536)
    return "--step: a number from 1 to 65536";
  if (rule.values.mask.empty())
    return "a rule needs --mask";
  if (rule.values.dns && trimmed(*rule.values.dns) == "auto")
    return "a fixed address comes with typed DNS servers: --dns PRIMARY[,SECONDARY]";
  if (rule.order != "mac" && rule.order != "serial" && rule.order != "ip")
    return "--order: mac, serial or ip";
  return std::nullopt;
}

bool MatchesAny(const std::string& text, const std::vector<std::string>& patterns) {
  if (patterns.empty())
    return true;
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
    return ::fnmatch(pattern.c_str(), text.c_str(), FNM_CASEFOLD) == 0;
  });
}

// A camera must pass all three pattern lists.
std::vector<CDeviceEntry> SelectCameras(const PlanRule& rule,
                                        const std::vector<CDeviceEntry>& cameras) {
  std::vector<CDeviceEntry> picked;
  std::vector<std::string> seen;
  for (const auto& camera : cameras) {
    const DeviceRow row = MakeDeviceRow(camera);
    const std::string mac = camera.GetMacText();
    if (std::find(seen.begin(), seen.end(), mac) != seen.end())
      continue;
    if (!MatchesAny(camera.GetModel(), rule.models) ||
        !MatchesAny(row.detail.GetNicAddressText(), rule.nics) || !MatchesAny(mac, rule.macs))
      continue;
    // Noted only after the filters pass. If a camera is listed under two adapters and only the
    // second matches the pattern, the first entry does not block it.
    seen.push_back(mac);
    picked.push_back(camera);
  }
  // The MAC settles ties, and each MAC is picked once, so the same set of cameras gets the same
  // addresses whatever order the search found them in.
  std::stable_sort(picked.begin(), picked.end(), [&](const CDeviceEntry& a, const CDeviceEntry& b) {
    if (rule.order == "serial" && a.GetSerial() != b.GetSerial())
      return a.GetSerial() < b.GetSerial();
    if (rule.order == "ip" && value_of(a) != value_of(b))
      return value_of(a) < value_of(b);
    return a.GetMacText() < b.GetMacText();
  });
  return picked;
}

std::vector<PlanEntry> ExpandRule(const PlanRule& rule, const std::vector<CDeviceEntry>& picked) {
  std::vector<PlanEntry> entries;
  const unsigned long long first = ntohl(InetAddr(rule.from));
  for (std::size_t i = 0; i < picked.size(); ++i) {
    PlanEntry entry;
    entry.mac = picked[i].GetMacText();
    const unsigned long long value = first + static_cast<unsigned long long>(rule.step) * i;
    if (value < 0xffffffffULL)
      entry.ip = InetNtoa(htonl(static_cast<std::uint32_t>(value)));
    entry.mask = rule.values.mask;
    entry.gateway = rule.values.gateway;
    entry.dns = rule.values.dns;
    entry.port = rule.values.port;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace lorvane::cli
