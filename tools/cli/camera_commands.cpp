// reboot and set-time: one request to one camera through the entry points.
#include <cstring>

#include "comlib/wipe_text.h"
#include "discovery/unsi_entry.h"
#include "settings/device_operation.h"
#include "settings/setting_result.h"
#include "tools/cli/commands.h"
#include "tools/cli/line_output.h"
#include "tools/cli/password.h"
#include "tools/cli/time_text.h"

namespace lorvane::cli {
namespace {

// sscanf's %x stores an unsigned int, so the bytes are read wide and then narrowed.
// "02-4c-56-00-00-01" gives 0x02, 0x4c, 0x56, 0, 0, 1; a part that does not parse leaves itself
// and those after it at 0.
void read_mac(const std::string& text, std::uint8_t mac[6]) {
  unsigned bytes[6] = {};
  std::sscanf(text.c_str(), "%02x-%02x-%02x-%02x-%02x-%02x", &bytes[0], &bytes[1], &bytes[2],
              &bytes[3], &bytes[4], &bytes[5]);
  for (int i = 0; i < 6; ++i)
    mac[i] = static_cast<std::uint8_t>(bytes[i]);
}

}  // namespace

// Stops at the first obstacle: no password gives a usage error, credentials that fail the check
// give their own outcome, and neither sends a request.
int RunReboot(const RebootOptions& options) {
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
  // Wiped before the result is looked at, so the refused and the accepted path both leave no
  // password in this struct.
  comlib::wipe_text(credentials.adminPassword);
  if (code != SETTING_OK)
    return Report(OutcomeOfValidation(code));

  // The request points at the typed texts; the entry point wipes its own copy.
  unsi_reboot_request request{};
  read_mac(options.mac, request.mac);
  // The request holds pointers and lengths, so options and password must stay alive until
  // unsi_reboot returns.
  request.user = options.user.data();
  request.user_length = options.user.size();
  request.password = password->text().data();
  request.password_length = password->text().size();
  const int status = unsi_reboot(&options.nic, &request);
  return Report(OutcomeOfStatus(status, "Reboot acknowledged by " + options.mac + "."));
}

// Asks for no password: the setting is filled with just the MAC, the time and the zone.
int RunSetTime(const TimeOptions& options) {
  unsi_time_setting setting{};
  read_mac(options.mac, setting.mac);
  setting.time = options.time;
  setting.time_zone = options.time_zone;
  const int status = unsi_set_time(&options.nic, &setting);
  return Report(OutcomeOfStatus(status, "Time of " + options.mac + " set to " +
                                            LocalTimeText(options.time) + " (time zone " +
                                            std::to_string(options.time_zone) + ")."));
}

}  // namespace lorvane::cli
