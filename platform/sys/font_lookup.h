// The face name the system registers for an installed font file, found by the file's name.
// Fonts are enumerated through fontconfig; only the file name part of each font's path takes
// part in the comparison, and letter case is ignored ("arial.ttf" finds ".../Arial.TTF").
#pragma once

#include <string>
#include <vector>

namespace lorvane::sys {

// Full name of the first installed font whose file is named file_name, or "" when none is.
std::string FindFontFaceByFile(const std::string& file_name);

// The same search over the fonts of the given folders only (not the system's font list).
std::string FindFontFaceByFileIn(const std::string& file_name,
                                 const std::vector<std::string>& font_dirs);

}  // namespace lorvane::sys
