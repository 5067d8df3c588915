// The output forms of lorvane-cli: an aligned table under the device list's
// column titles, JSON objects with fixed keys, and CSV with RFC 4180 quoting.
// Pure text work, no I/O.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/cli/device_row.h"

namespace lorvane::cli {

// The row's texts under the device list's column titles (app/column_table.h), in column
// order.
std::vector<std::string> RowCells(const DeviceRow& row);

// Control characters (a camera's texts come from the network) shown as "?" so that
// they cannot move the cursor or recolour the terminal.
std::string TerminalSafe(const std::string& text);

// Header and rows, columns as wide as their widest text, two blanks apart; every
// line ends with "\n" and carries no trailing blanks.
std::string FormatTable(const std::vector<DeviceRow>& rows);

// One event line of the live table: the mark ('+', '~' or '-'), a blank, then the
// cells in columns of fixed width (a longer text widens only its own line).
std::string WatchTableHeader();
std::string WatchTableLine(char mark, const DeviceRow& row);

// "mac", "ip", "dhcp", "http_port", "model", "serial", "version", "nic", "mask",
// "gateway", "dns_auto", "dns", in this order.
nlohmann::ordered_json RowJson(const DeviceRow& row);
// Serialised without failing on bytes that are not UTF-8 (they become U+FFFD).
std::string JsonText(const nlohmann::ordered_json& value, int indent = -1);
std::string FormatJsonArray(const std::vector<DeviceRow>& rows);
// {"event": event, then the row's keys}, on one line without the newline.
std::string WatchJsonLine(const std::string& event, const DeviceRow& row);

// The keys above as a CSV header line, and one CSV line per row; "dhcp" and
// "dns_auto" are true/false, "dns" joins the DNS texts with ";". Lines end with "\n".
std::string CsvHeader();
std::string CsvLine(const DeviceRow& row);
std::string CsvField(const std::string& text);
std::string FormatCsv(const std::vector<DeviceRow>& rows);

}  // namespace lorvane::cli
