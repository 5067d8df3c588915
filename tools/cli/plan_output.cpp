/*
 * Turns checked rows and results into text in the format asked for. Both formatters first reduce a
 * row to a list of cells whose order matches a title list, and JSON, CSV and table are then made
 * from titles and cells. A format other than "json" or "csv" gives the table.
 */
#include "tools/cli/plan_output.h"

#include <nlohmann/json.hpp>

#include "app/text_utils.h"
#include "tools/cli/row_format.h"
#include "tools/cli/text_table.h"

namespace lorvane::cli {
namespace {

// Empty servers are skipped, so a secondary one alone is shown without a leading comma.
std::string dns_text(const PlanRow& row) {
  if (row.setting.dnsAuto)
    return "auto";
  std::vector<std::string> servers;
  for (const auto* text : {&row.setting.primaryDns, &row.setting.secondaryDns}) {
    if (!text->empty())
      servers.push_back(*text);
  }
  return JoinTexts(servers, ",");
}

std::string port_text(const PlanRow& row) {
  if (row.setting.port80)
    return "80";
  return row.setting.httpPort;
}

std::string nic_text(const PlanRow& row) {
  return row.camera ? MakeAddressText(row.camera->GetNicAddress()) : "";
}

// The cells must stay in the order of kPlanTitles, with the problems last, because FormatPlan
// pairs the two by index.
std::vector<std::string> plan_cells(const PlanRow& row, const std::string& problem_separator) {
  const bool fixed = !row.entry.dhcp;
  // Rows refused while being read have no record to show.
  const bool built = !row.setting.macAddress.empty();
  return {row.entry.mac,
          nic_text(row),
          OldAddressText(row),
          NewAddressText(row),
          fixed ? row.entry.mask : "",
          fixed ? row.entry.gateway : "",
          built ? dns_text(row) : "",
          built ? port_text(row) : "",
          JoinTexts(row.problems, problem_separator)};
}

// The titles are also the JSON keys, so a change here changes what scripts read.
const std::vector<std::string> kPlanTitles = {"mac",     "nic", "old_ip",    "new_ip",  "mask",
                                              "gateway", "dns", "http_port", "problems"};
const std::vector<std::string> kResultTitles = {"mac", "old_ip", "new_ip", "status", "message"};

// Titles are joined without quoting and so must hold no comma or quote; cells go through CsvField.
std::string csv_of(const std::vector<std::string>& titles,
                   const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> fields;
  std::string out = JoinTexts(titles, ",") + "\n";
  for (const auto& cells : rows) {
    fields.clear();
    for (const auto& cell : cells)
      fields.push_back(CsvField(cell));
    out += JoinTexts(fields, ",") + "\n";
  }
  return out;
}

}  // namespace

// Taken from the entry, not the built record, so a refused row still shows what was asked for.
std::string NewAddressText(const PlanRow& row) {
  return row.entry.dhcp ? "dhcp" : row.entry.ip;
}

std::string OldAddressText(const PlanRow& row) {
  return row.camera ? MakeAddressText(row.camera->GetAddress()) : "";
}

// With no rows, JSON is an empty array and CSV only the title line.
std::string FormatPlan(const std::vector<PlanRow>& rows, const std::string& format) {
  if (format == "json") {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& row : rows) {
      const auto cells = plan_cells(row, "; ");
      nlohmann::ordered_json j;
      // Stops before the last column: in JSON the problems are an array with one text each, not
      // the joined cell.
      for (std::size_t i = 0; i + 1 < kPlanTitles.size(); ++i)
        j[kPlanTitles[i]] = cells[i];
      j["problems"] = row.problems;
      array.push_back(std::move(j));
    }
    return JsonText(array, 2) + "\n";
  }
  std::vector<std::vector<std::string>> lines;
  for (const auto& row : rows)
    lines.push_back(plan_cells(row, "; "));
  if (format == "csv")
    return csv_of(kPlanTitles, lines);
  return FormatTextTable(kPlanTitles, lines);
}

// The exit code of a result is not printed; it is for the caller.
std::string FormatResults(const std::vector<PlanResult>& results, const std::string& format) {
  std::vector<std::vector<std::string>> lines;
  for (const auto& r : results)
    lines.push_back({r.mac, r.old_ip, r.new_ip, r.status, r.message});
  if (format == "json") {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& cells : lines) {
      nlohmann::ordered_json j;
      for (std::size_t i = 0; i < kResultTitles.size(); ++i)
        j[kResultTitles[i]] = cells[i];
      array.push_back(std::move(j));
    }
    return JsonText(array, 2) + "\n";
  }
  if (format == "csv")
    return csv_of(kResultTitles, lines);
  return FormatTextTable(kResultTitles, lines);
}

}  // namespace lorvane::cli
