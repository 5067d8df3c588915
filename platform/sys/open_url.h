// Hands a URL to the desktop's browser.
#pragma once

#include <string>

namespace lorvane::platform {

// Starts xdg-open (looked up on PATH) with `url` as its one argument: no shell
// sees the URL, so blanks, quotes and shell characters stay part of it. Does not
// wait for the browser. Returns false when xdg-open was not found or could not be
// started.
bool open_url(const std::string& url);

}  // namespace lorvane::platform
