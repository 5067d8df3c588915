#include "settings/setting_messages.h"

#include "discovery/unsi_entry.h"
#include "res/strings/string_ids.h"

std::optional<SettingMessage> StatusMessage(int status) {
  using namespace lorvane::res;
  switch (status) {
    case UNSI_OK:
      return SettingMessage{IDS_SETTING_OK, IDS_CAPTION_INFORMATION, MESSAGE_ICON_INFORMATION};
    case UNSI_REFUSED:
      return SettingMessage{IDS_SETTING_FAILED, IDS_CAPTION_ERROR, MESSAGE_ICON_ERROR};
    case UNSI_TIMEOUT:
      return SettingMessage{IDS_SETTING_TIMEOUT, IDS_CAPTION_ERROR, MESSAGE_ICON_ERROR};
    // The caller has to handle the empty result, as there is no message to show.
    default:
      return std::nullopt;
  }
}

// Meant for failures only: SETTING_OK would get the error caption and icon as well.
SettingMessage ValidationMessage(int result) {
  return SettingMessage{result, lorvane::res::IDS_CAPTION_ERROR, MESSAGE_ICON_ERROR};
}
