/*
 * Translates the outcome of a setting into what the form shows: string numbers, an icon and the
 * field to focus. Failed checks need no text lookup, because their code is already the string
 * number; only their focus field is chosen by a switch.
 */
#include "settings/setting_messages.h"

#include "discovery/unsi_entry.h"
#include "res/strings/string_ids.h"
#include "settings/setting_result.h"

namespace {

// Control numbers of the form's fields.
constexpr int kIpAddressEdit = 1029;
// These numbers must stay equal to the edits' numbers in ipv4_form_ids.h, or the focus goes to the
// wrong control.
constexpr int kSubnetMaskEdit = 1005;
constexpr int kGatewayEdit = 1030;
constexpr int kHttpPortEdit = 1031;
constexpr int kPrimaryDnsEdit = 1032;
constexpr int kSecondaryDnsEdit = 1033;
constexpr int kAdminNameEdit = 1042;
constexpr int kAdminPasswordEdit = 1043;

}  // namespace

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

int FocusControlForResult(int result) {
  switch (result) {
    case SETTING_NAME_EMPTY:
    case SETTING_NAME_LENGTH:
    case SETTING_NAME_CHARACTERS:
      return kAdminNameEdit;
    case SETTING_PASSWORD_EMPTY:
    case SETTING_PASSWORD_LENGTH:
    case SETTING_PASSWORD_CHARACTERS:
      return kAdminPasswordEdit;
    case SETTING_BAD_ADDRESS:
    case SETTING_ADDRESS_TAKEN:
      return kIpAddressEdit;
    case SETTING_BAD_MASK:
      return kSubnetMaskEdit;
    case SETTING_BAD_GATEWAY:
      return kGatewayEdit;
    case SETTING_BAD_PRIMARY_DNS:
      return kPrimaryDnsEdit;
    case SETTING_BAD_SECONDARY_DNS:
      return kSecondaryDnsEdit;
    case SETTING_BAD_PORT:
      return kHttpPortEdit;
    // SETTING_OK, SETTING_NO_CAMERA and the 0 given for a null record belong to no field.
    default:
      return 0;
  }
}
