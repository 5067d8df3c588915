// discover: one enquiry, every answer within the time-out, sorted as the list sorts.
#include <memory>
#include <set>

#include "tools/cli/camera_search.h"
#include "tools/cli/command.h"
#include "tools/cli/line_output.h"
#include "tools/cli/row_format.h"

namespace lorvane::cli {
namespace {

struct DiscoverOptions {
  unsi_address nic{UNSI_FAMILY_IPV4, {}};
  int timeout_seconds = 3;
  std::string format = "table";  // table, json or csv
};

int run_discover(const DiscoverOptions& options) {
  const SearchResult result = SearchCameras(options.nic, options.timeout_seconds);
  if (result.status != UNSI_OK)
    return Report(OutcomeOfStatus(result.status, ""));

  // A camera is its MAC text: a second answer under the same MAC is the same camera.
  std::vector<DeviceRow> rows;
  std::set<std::string> seen;
  for (const auto& camera : result.cameras) {
    if (seen.insert(camera.GetMacText()).second)
      rows.push_back(MakeDeviceRow(camera));
  }
  SortAsDeviceList(rows);

  std::string text;
  if (options.format == "json")
    text = FormatJsonArray(rows);
  else if (options.format == "csv")
    text = FormatCsv(rows);
  else
    text = FormatTable(rows);
  return PrintText(text) ? EXIT_DONE : EXIT_OTHER_STATUS;
}

}  // namespace

Command AddDiscover(CLI::App& app) {
  struct Arguments {
    DiscoverOptions options;
    std::string nic;
  };
  auto a = std::make_shared<Arguments>();
  CLI::App* command =
      app.add_subcommand("discover", "One search: list every camera that answers, by address");
  AddNicOption(*command, a->nic);
  command->add_option("--timeout", a->options.timeout_seconds, "Seconds to wait for answers")
      ->capture_default_str()
      ->check(CLI::Range(1, 600));
  command->add_option("--format", a->options.format, "Output form")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "json", "csv"}));
  return {command, [a] {
            a->options.nic = NicOf(a->nic);
            return run_discover(a->options);
          }};
}

}  // namespace lorvane::cli
