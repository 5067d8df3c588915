// set-network: the settings form's "Set" without the window. The typed values
// pass the form's checks (CheckTypedSetting), and the typed record is sent.
#include <memory>

#include "comlib/wipe_text.h"
#include "settings/device_operation.h"
#include "settings/setting_result.h"
#include "tools/cli/camera_search.h"
#include "tools/cli/commands.h"
#include "tools/cli/line_output.h"
#include "tools/cli/password.h"

namespace lorvane::cli {
namespace {

std::optional<CurrentSettings> current_settings(const NetworkOptions& options,
                                                const unsi_address& nic) {
  if (!NeedsCurrentSettings(options))
    return std::nullopt;
  const auto camera = FindCamera(nic, options.mac, kLookupSeconds);
  if (!camera)
    return std::nullopt;
  auto setting = CDeviceOperation().MakeDeviceStruct(std::make_shared<CDeviceEntry>(*camera));
  return CurrentSettings{setting->ipAddress, setting->primaryDns, setting->secondaryDns};
}

// The typed record held the password.
struct Wiper {
  DeviceStruct* typed;
  ~Wiper() { comlib::wipe_text(typed->adminPassword); }
};

}  // namespace

int RunSetNetwork(const NetworkOptions& options, const unsi_address& nic, bool password_stdin,
                  const VerifyOptions& verify) {
  std::string error;
  auto password = ReadPassword(password_stdin, error);
  if (!password) {
    PrintLine("lorvane-cli set-network: " + error, true);
    return EXIT_USAGE;
  }

  BuiltSetting built = BuildDeviceStruct(options, current_settings(options, nic));
  DeviceStruct& typed = built.setting;
  typed.adminPassword = password->text();
  Wiper wiper{&typed};

  CDeviceOperation operation;
  const int code = operation.CheckTypedSetting(typed, built.same_address);
  if (code != SETTING_OK)
    return Report(OutcomeOfValidation(code));

  // The form sends to every adapter; --nic narrows it to one.
  operation.SetSetNetworkFunction([nic](const unsi_address*, const unsi_network_setting* setting) {
    return unsi_set_network(&nic, setting);
  });
  const int status = operation.SendSetting(typed);
  const int code_sent = Report(OutcomeOfStatus(status, SettingOkText()));
  if (status != UNSI_OK || !verify.verify)
    return code_sent;
  return ReportVerified(nic, options.mac, typed, verify);
}

}  // namespace lorvane::cli
