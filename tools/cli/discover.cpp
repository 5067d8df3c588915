// discover: one enquiry, every answer within the time-out, sorted as the list sorts.
#include <set>

#include "tools/cli/camera_search.h"
#include "tools/cli/commands.h"
#include "tools/cli/line_output.h"
#include "tools/cli/row_format.h"

namespace lorvane::cli {

int RunDiscover(const DiscoverOptions& options) {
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

}  // namespace lorvane::cli
