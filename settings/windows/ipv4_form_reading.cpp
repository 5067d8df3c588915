#include "settings/windows/ipv4_form_reading.h"

#include "settings/setting_result.h"
#include "settings/windows/ipv4_form_ids.h"

namespace lorvane::settings {

namespace {

std::string read_without_blanks(const FormControls& form, int id) {
  std::string text;
  form.ReadText(id, text);
  return RemoveBlanks(text);
}

}  // namespace

DeviceStruct ReadTypedSetting(const FormControls& form, const std::string& mac) {
  DeviceStruct typed;
  typed.macAddress = mac;
  if (mac.empty())
    return typed;
  if (form.IsChecked(form::kFixedIpRadio)) {
    typed.useFixedIp = true;
    typed.ipAddress = read_without_blanks(form, form::kIpAddressEdit);
    typed.subnetMask = read_without_blanks(form, form::kSubnetMaskEdit);
    typed.defaultGateway = read_without_blanks(form, form::kGatewayEdit);
    typed.skipIfPingAnswers = form.IsChecked(form::kPingCheck);
  } else if (form.IsChecked(form::kDhcpRadio)) {
    typed.useDhcp = true;
  }
  if (form.IsChecked(form::kDnsManualRadio)) {
    typed.dnsManual = true;
    typed.primaryDns = read_without_blanks(form, form::kPrimaryDnsEdit);
    typed.secondaryDns = read_without_blanks(form, form::kSecondaryDnsEdit);
  } else if (form.IsChecked(form::kDnsAutoRadio)) {
    typed.dnsAuto = true;
  }
  if (form.IsChecked(form::kPortCustomRadio)) {
    typed.portCustom = true;
    typed.httpPort = read_without_blanks(form, form::kPortEdit);
  } else if (form.IsChecked(form::kPort80Radio)) {
    typed.port80 = true;
  }
  form.ReadText(form::kAdminNameEdit, typed.adminName);
  form.ReadText(form::kAdminPasswordEdit, typed.adminPassword);
  return typed;
}

std::string RemoveBlanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t')
      out.push_back(c);
  }
  return out;
}

int FocusControlForResult(int result) {
  switch (result) {
    case SETTING_NAME_EMPTY:
    case SETTING_NAME_LENGTH:
    case SETTING_NAME_CHARACTERS:
      return form::kAdminNameEdit;
    case SETTING_PASSWORD_EMPTY:
    case SETTING_PASSWORD_LENGTH:
    case SETTING_PASSWORD_CHARACTERS:
      return form::kAdminPasswordEdit;
    case SETTING_BAD_ADDRESS:
    case SETTING_ADDRESS_TAKEN:
      return form::kIpAddressEdit;
    case SETTING_BAD_MASK:
      return form::kSubnetMaskEdit;
    case SETTING_BAD_GATEWAY:
      return form::kGatewayEdit;
    case SETTING_BAD_PRIMARY_DNS:
      return form::kPrimaryDnsEdit;
    case SETTING_BAD_SECONDARY_DNS:
      return form::kSecondaryDnsEdit;
    case SETTING_BAD_PORT:
      return form::kPortEdit;
    default:
      return 0;
  }
}

}  // namespace lorvane::settings
