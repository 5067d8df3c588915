// The desktop's clipboard as plain text.
#pragma once

#include <string>

namespace win::detail {

std::string DesktopClipboardText();
void SetDesktopClipboardText(const std::string& text);

}  // namespace win::detail
