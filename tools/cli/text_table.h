// A plain table of texts for the plan and doctor reports: columns as wide as
// their widest cell, two blanks apart, control characters shown as "?".
#pragma once

#include <string>
#include <vector>

namespace lorvane::cli {

std::string FormatTextTable(const std::vector<std::string>& titles,
                            const std::vector<std::vector<std::string>>& rows);

// Texts joined with separator.
std::string JoinTexts(const std::vector<std::string>& texts, const std::string& separator);

}  // namespace lorvane::cli
