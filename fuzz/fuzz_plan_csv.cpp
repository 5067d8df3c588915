// The plan file of lorvane-cli (CSV) as any bytes. Beyond not crashing: a file-wide
// problem lists no rows; rows come in file order after the header; a row without
// problems names a real MAC and an address it can be given; and a line's fields,
// quoted again, read back as the same fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "tools/cli/plan_input.h"
#include "tools/cli/setting_options.h"

namespace {

using lorvane_fuzz::require;

std::string quoted(const std::string& field) {
  std::string out = "\"";
  for (const char c : field) {
    out += c;
    if (c == '"')
      out += '"';
  }
  return out + "\"";
}

void check_split(const std::string& line) {
  const auto fields = lorvane::cli::SplitCsvLine(line);
  if (!fields)
    return;
  require(!fields->empty());
  std::string again;
  for (std::size_t i = 0; i < fields->size(); ++i)
    again += (i == 0 ? "" : ",") + quoted((*fields)[i]);
  const auto reread = lorvane::cli::SplitCsvLine(again);
  require(reread && *reread == *fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lorvane::cli::PlanDefaults defaults;
  defaults.mask = "255.255.255.0";
  const lorvane::cli::CsvPlan plan = lorvane::cli::ParsePlanCsv(text, defaults);

  int lines = 1;
  for (const char c : text)
    lines += c == '\n';
  if (!plan.error.empty())
    require(plan.entries.empty());
  int previous = 1;  // the header's line at the earliest
  for (const auto& entry : plan.entries) {
    require(entry.line > previous && entry.line <= lines);
    previous = entry.line;
    require(!entry.dhcp || entry.ip.empty());
    if (entry.problems.empty()) {
      require(lorvane::cli::MacArgument(entry.mac) == entry.mac);
      require(entry.dhcp || (!entry.ip.empty() && !entry.mask.empty()));
    }
  }

  check_split(text.substr(0, text.find('\n')));
  return 0;
}
