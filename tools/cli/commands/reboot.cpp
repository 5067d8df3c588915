// reboot: one request to one camera through the entry point, after the form's checks of the
// credentials.
#include <memory>

#include "comlib/wipe_text.h"
#include "discovery/unsi_entry.h"
#include "settings/device_operation.h"
#include "settings/setting_result.h"
#include "tools/cli/command.h"
#include "tools/cli/line_output.h"
#include "tools/cli/password.h"
#include "tools/cli/setting_options.h"

namespace lorvane::cli {
namespace {

struct RebootOptions {
  std::string mac;  // in MacArgument's form
  std::string user;
  unsi_address nic{UNSI_FAMILY_IPV4, {}};
  bool password_stdin = false;
};

int run_reboot(const RebootOptions& options) {
  std::string error;
  auto password = ReadPassword(options.password_stdin, error);
  if (!password) {
    PrintLine("lorvane-cli reboot: " + error, true);
    return EXIT_USAGE;
  }
  // The same credentials the form requires before anything is sent.
  DeviceStruct credentials;
  credentials.macAddress = options.mac;
  credentials.adminName = options.user;
  credentials.adminPassword = password->text();
  const int code = CheckSelectionAndCredentials(credentials);
  comlib::wipe_text(credentials.adminPassword);
  if (code != SETTING_OK)
    return Report(OutcomeOfValidation(code));

  // The request points at the typed texts; the entry point wipes its own copy.
  unsi_reboot_request request{};
  MacBytes(options.mac, request.mac);
  request.user = options.user.data();
  request.user_length = options.user.size();
  request.password = password->text().data();
  request.password_length = password->text().size();
  const int status = unsi_reboot(&options.nic, &request);
  return Report(OutcomeOfStatus(status, "Reboot acknowledged by " + options.mac + "."));
}

}  // namespace

Command AddReboot(CLI::App& app) {
  struct Arguments {
    RebootOptions options;
    std::string mac, nic;
  };
  auto a = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand("reboot", "Restart one camera");
  AddMacOption(*command, a->mac);
  AddUserOption(*command, a->options.user);
  AddNicOption(*command, a->nic);
  AddPasswordStdinOption(*command, a->options.password_stdin);
  return {command, [a] {
            a->options.mac = MacOf(a->mac);
            a->options.nic = NicOf(a->nic);
            return run_reboot(a->options);
          }};
}

}  // namespace lorvane::cli
