// What the settings form shows for a setting's outcome.
#pragma once

#include <optional>

inline constexpr int MESSAGE_ICON_ERROR = 100;
inline constexpr int MESSAGE_ICON_INFORMATION = 101;

struct SettingMessage {
  int message;  // string number of the text
  int caption;  // string number of the caption
  int icon;     // MESSAGE_ICON_ERROR or MESSAGE_ICON_INFORMATION
};

// The message for the framework's status after a setting was sent; nothing for
// statuses that mean a local problem.
std::optional<SettingMessage> StatusMessage(int status);

// The message for a failed check: its own code under the "Error" caption.
SettingMessage ValidationMessage(int result);
