// set-network: the settings form's "Set" without the window. The typed values
// pass the form's checks (CheckTypedSetting), and the typed record is sent.
#include <memory>

#include "comlib/wipe_text.h"
#include "settings/device_operation.h"
#include "settings/setting_result.h"
#include "tools/cli/camera_search.h"
#include "tools/cli/command.h"
#include "tools/cli/line_output.h"
#include "tools/cli/password.h"
#include "tools/cli/setting_options.h"
#include "tools/cli/verify.h"

namespace lorvane::cli {
namespace {

// Seconds a search for the camera's current settings waits for answers.
constexpr int kLookupSeconds = 3;

// An empty result means either that the options need nothing from the camera or that no camera
// with this MAC was found within the lookup time. BuildDeviceStruct is handed both cases alike.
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

// With verify, an acknowledged setting is followed by searches for the new values.
int run_set_network(const NetworkOptions& options, const unsi_address& nic, bool password_stdin,
                    const VerifyOptions& verify) {
  std::string error;
  // The password comes first, so a run that has none ends with the usage exit code before the
  // lookup below searches the network.
  auto password = ReadPassword(password_stdin, error);
  if (!password) {
    PrintLine("lorvane-cli set-network: " + error, true);
    return EXIT_USAGE;
  }

  BuiltSetting built = BuildDeviceStruct(options, current_settings(options, nic));
  DeviceStruct& typed = built.setting;
  // This is a second copy of the password beside the one SecretText holds, so it needs its own
  // wiping.
  typed.adminPassword = password->text();
  // Declared after built and therefore destroyed before it, while the record is still there to
  // wipe. From here on it covers the early return for a failed check, the normal returns and an
  // exception alike.
  Wiper wiper{&typed};

  CDeviceOperation operation;
  // A failed check returns its message with exit code 3, and SendSetting is not reached.
  const int code = operation.CheckTypedSetting(typed, built.same_address);
  if (code != SETTING_OK)
    return Report(OutcomeOfValidation(code));

  // The form sends to every adapter; --nic narrows it to one.
  operation.SetSetNetworkFunction([nic](const unsi_address*, const unsi_network_setting* setting) {
    // The adapter address that the operation passes in is ignored, and the captured one is used
    // instead. It is captured by value, so the stored function does not depend on this call's
    // parameter.
    return unsi_set_network(&nic, setting);
  });
  const int status = operation.SendSetting(typed);
  const int code_sent = Report(OutcomeOfStatus(status, SettingOkText()));
  // Verification needs an acknowledged setting: after a refusal or a time-out that exit code
  // stands. Otherwise ReportVerified decides the final code, after the success line has already
  // been printed.
  if (status != UNSI_OK || !verify.verify)
    return code_sent;
  return ReportVerified(nic, options.mac, typed, verify);
}

// The options as typed: the optional texts become the setting's only when given.
struct Arguments {
  NetworkOptions network;
  std::string mac, nic, ip, mask, gateway, dns;
  CLI::Option* ip_option = nullptr;
  CLI::Option* mask_option = nullptr;
  CLI::Option* gateway_option = nullptr;
  CLI::Option* dns_option = nullptr;
  bool password_stdin = false;
  VerifyOptions verify;
};

// CLI11 keeps references to these fields and writes to them while parsing, so the Arguments object
// must stay at the same address and outlive the parse.
void add_options(CLI::App& command, Arguments& a) {
  AddMacOption(command, a.mac);
  AddUserOption(command, a.network.user);
  command.add_flag("--dhcp", a.network.dhcp, "Obtain the IP address automatically");
  a.ip_option = command.add_option("--ip", a.ip, "Use this fixed IP address")->type_name("A");
  a.mask_option =
      command.add_option("--mask", a.mask, "Subnet mask of the fixed address")->type_name("M");
  a.gateway_option =
      command.add_option("--gateway", a.gateway, "Default gateway of the fixed address")
          ->type_name("G");
  a.dns_option = command
                     .add_option("--dns", a.dns,
                                 "\"auto\" (the default with --dhcp) or "
                                 "PRIMARY[,SECONDARY]; with --ip and no --dns the "
                                 "camera's current DNS servers are kept")
                     ->type_name("auto|P[,S]");
  command.add_option("--port", a.network.port, "HTTP port: 80 or a number from 1024 to 65534")
      ->capture_default_str()
      ->type_name("80|N");
  command.add_flag("--ping-check", a.network.ping_check,
                   "Refuse a fixed address that answers a ping (the camera's own "
                   "current address is not probed)");
  AddNicOption(command, a.nic);
  AddPasswordStdinOption(command, a.password_stdin);
  command.add_flag("--verify", a.verify.verify,
                   "After the camera's ACK, search until it answers with the new values");
  // A value outside 1 to 600, such as 0 or 601, is a parse error, which main turns into the usage
  // exit code. Without --verify the number has no effect.
  command
      .add_option("--verify-timeout", a.verify.timeout_seconds,
                  "Seconds to wait for the new values")
      ->capture_default_str()
      ->check(CLI::Range(1, 600));
}

int run_parsed(Arguments& a) {
  NetworkOptions& network = a.network;
  network.mac = MacOf(a.mac);
  // The option object tells whether --ip appeared on the command line. An option left out keeps
  // its field in network as it was, so "not given" stays distinct from a typed text; the three
  // tests below work the same way.
  if (*a.ip_option)
    network.ip = a.ip;
  if (*a.mask_option)
    network.mask = a.mask;
  if (*a.gateway_option)
    network.gateway = a.gateway;
  if (*a.dns_option)
    network.dns = a.dns;
  // Thrown before run_set_network, so a wrong combination of options is reported without asking
  // for a password or searching. main catches it, puts the command's name in front and returns the
  // usage exit code.
  if (const auto problem = CheckNetworkOptions(network))
    throw UsageProblem{*problem};
  return run_set_network(network, NicOf(a.nic), a.password_stdin, a.verify);
}

}  // namespace

// The returned function shares ownership of the Arguments, which keeps the parse targets alive
// after this function returns and until main has run the command.
Command AddSetNetwork(CLI::App& app) {
  auto a = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand(
      "set-network", "Change one camera's network settings (checked as the settings form does)");
  add_options(*command, *a);
  return {command, [a] { return run_parsed(*a); }};
}

}  // namespace lorvane::cli
