// The --time argument of set-time: "now" or a local date and time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lorvane::cli {

// "now" gives `now`; "YYYY-MM-DDTHH:MM:SS" is read as this computer's local time
// (the camera receives the same calendar fields) and gives seconds since 1970.
// Nothing for any other text, for a date or time that does not exist, and for a
// year outside 2000-2099 (the camera counts its years from 2000 in two digits).
std::optional<std::int64_t> ParseTimeText(const std::string& text, std::int64_t now);

// The local time of seconds since 1970 as "YYYY-MM-DDTHH:MM:SS".
std::string LocalTimeText(std::int64_t seconds);

}  // namespace lorvane::cli
