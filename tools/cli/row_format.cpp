#include "tools/cli/row_format.h"

#include <algorithm>
#include <array>

#include "app/column_config.h"
#include "app/text_utils.h"

namespace lorvane::cli {
namespace {

// The position counts: RowJson picks keys by index, and CsvLine lists its values in this order
// under CsvHeader. A key moved or added here needs the same change in both.
constexpr std::array<const char*, 12> kKeys = {"mac",   "ip",      "dhcp",     "http_port",
                                               "model", "serial",  "version",  "nic",
                                               "mask",  "gateway", "dns_auto", "dns"};

// Characters on the screen: UTF-8 continuation bytes take no column of their own.
std::size_t display_width(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx. A "ü" is 0xC3 0xBC: the first masks to 0xC0 and
  // counts, the second to 0x80 and does not, so the width is 1.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Needs a width for each cell but the last, which is not padded.
std::string join_cells(const std::vector<std::string>& cells,
                       const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Replaced before measuring, so the width belongs to the text that is printed.
    const std::string cell = TerminalSafe(cells[i]);
    line += cell;
    if (i + 1 < cells.size()) {
      const std::size_t shown = display_width(cell);
      // The test prevents an unsigned underflow. A text of 20 in a column of 15 gets no padding
      // and pushes the rest of its line to the right; without the test the padding would be
      // enormous.
      line.append(widths[i] > shown ? widths[i] - shown : 0, ' ');
      line += "  ";
    }
  }
  // An empty last cell would otherwise leave the padding before it at the end of the line.
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  return line;
}

// The device list's column titles, in column order, as cells of a line.
std::vector<std::string> title_cells() {
  const auto titles = ColumnTitles();
  return {titles.begin(), titles.end()};
}

std::vector<std::size_t> watch_widths() {
  const auto titles = title_cells();
  std::vector<std::size_t> widths(titles.size());
  for (std::size_t i = 0; i < titles.size(); ++i)
    widths[i] =
        std::max(static_cast<std::size_t>(kColumns[i].text_width), display_width(titles[i]));
  return widths;
}

// A semicolon keeps the servers in one CSV field without making CsvField quote it.
std::string join_dns(const std::vector<std::string>& dns) {
  std::string out;
  for (const auto& text : dns) {
    if (!out.empty())
      out += ';';
    out += text;
  }
  return out;
}

}  // namespace

std::vector<std::string> RowCells(const DeviceRow& row) {
  std::vector<std::string> cells;
  for (int column = 0; column < COLUMN_COUNT; ++column)
    cells.push_back(ColumnText(row.detail, column));
  return cells;
}

// Works byte for byte, so the length stays the same, and leaves bytes from 0x80 up alone, which
// keeps UTF-8 intact. A newline or an escape byte would otherwise upset the table or the terminal.
std::string TerminalSafe(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      c = '?';
  }
  return out;
}

std::string FormatTable(const std::vector<DeviceRow>& rows) {
  std::vector<std::vector<std::string>> lines{title_cells()};
  for (const auto& row : rows)
    lines.push_back(RowCells(row));
  std::vector<std::size_t> widths(lines.front().size(), 0);
  for (const auto& cells : lines) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      widths[i] = std::max(widths[i], display_width(TerminalSafe(cells[i])));
  }
  std::string out;
  for (const auto& cells : lines)
    out += join_cells(cells, widths) + "\n";
  return out;
}

std::string WatchTableHeader() {
  return "  " + join_cells(title_cells(), watch_widths());
}

std::string WatchTableLine(char mark, const DeviceRow& row) {
  return std::string(1, mark) + " " + join_cells(RowCells(row), watch_widths());
}

// Flags, port and servers come from the row's own values rather than the display texts, so JSON
// does not get the wording meant for the screen.
nlohmann::ordered_json RowJson(const DeviceRow& row) {
  const CKPXDeviceDetail& d = row.detail;
  nlohmann::ordered_json o;
  o[kKeys[0]] = d.GetMacText();
  o[kKeys[1]] = d.GetAddressText();
  o[kKeys[2]] = row.dhcp;
  o[kKeys[3]] = row.http_port;
  o[kKeys[4]] = d.GetModel();
  o[kKeys[5]] = d.GetSerial();
  o[kKeys[6]] = d.GetVersion();
  o[kKeys[7]] = d.GetNicAddressText();
  o[kKeys[8]] = row.mask;
  o[kKeys[9]] = row.gateway;
  o[kKeys[10]] = row.dns_auto;
  o[kKeys[11]] = row.dns;
  return o;
}

// With the replace handler, invalid UTF-8 in a camera's text becomes a replacement character; by
// default dump would throw and the whole output would be lost.
std::string JsonText(const nlohmann::ordered_json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string FormatJsonArray(const std::vector<DeviceRow>& rows) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& row : rows)
    array.push_back(RowJson(row));
  return JsonText(array, 2) + "\n";
}

// The event is set first and ordered_json keeps insertion order, so it leads the line.
std::string WatchJsonLine(const std::string& event, const DeviceRow& row) {
  nlohmann::ordered_json line;
  line["event"] = event;
  const nlohmann::ordered_json fields = RowJson(row);
  for (const auto& field : fields.items())
    line[field.key()] = field.value();
  return JsonText(line);
}

// Quotes only where a comma, quote or line break requires it, and doubles inner quotes: a"b
// becomes "a""b".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos)
    return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"')
      out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvHeader() {
  std::string line;
  for (const char* key : kKeys) {
    if (!line.empty())
      line += ',';
    line += key;
  }
  return line + "\n";
}

// The values must follow the order of kKeys, or they land under the wrong heading.
std::string CsvLine(const DeviceRow& row) {
  const CKPXDeviceDetail& d = row.detail;
  const std::vector<std::string> fields = {d.GetMacText(),
                                           d.GetAddressText(),
                                           row.dhcp ? "true" : "false",
                                           std::to_string(row.http_port),
                                           d.GetModel(),
                                           d.GetSerial(),
                                           d.GetVersion(),
                                           d.GetNicAddressText(),
                                           row.mask,
                                           row.gateway,
                                           row.dns_auto ? "true" : "false",
                                           join_dns(row.dns)};
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\n";
}

std::string FormatCsv(const std::vector<DeviceRow>& rows) {
  std::string out = CsvHeader();
  for (const auto& row : rows)
    out += CsvLine(row);
  return out;
}

}  // namespace lorvane::cli
