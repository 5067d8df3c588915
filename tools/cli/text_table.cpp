/*
 * Lays out titles and rows in two passes: the first cleans each cell and finds the column widths,
 * the second pads and writes.
 */
#include "tools/cli/text_table.h"

#include <algorithm>

#include "tools/cli/row_format.h"

namespace lorvane::cli {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one column.
std::size_t display_width(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::string FormatTextTable(const std::vector<std::string>& titles,
                            const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::vector<std::string>> lines{titles};
  lines.insert(lines.end(), rows.begin(), rows.end());
  std::vector<std::size_t> widths(titles.size(), 0);
  for (auto& cells : lines) {
    // A short row gains empty cells and a long one is cut, which keeps i within widths.
    cells.resize(titles.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Cleaned before measuring, so that width and output agree.
      cells[i] = TerminalSafe(cells[i]);
      widths[i] = std::max(widths[i], display_width(cells[i]));
    }
  }
  std::string out;
  for (const auto& cells : lines) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      line += cells[i];
      if (i + 1 < cells.size())
        line.append(widths[i] - display_width(cells[i]) + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string JoinTexts(const std::vector<std::string>& texts, const std::string& separator) {
  std::string out;
  for (const auto& text : texts)
    out += (out.empty() ? "" : separator) + text;
  return out;
}

}  // namespace lorvane::cli
