// lorvane-cli: the discovery engine and the setting rules of Lorvane from a shell.
// It broadcasts on the adapters it is given: on a development machine run it only
// inside a network namespace (scripts/netns-lab, scripts/demo).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <string>

#include "tools/cli/commands.h"
#include "tools/cli/installer_commands.h"
#include "tools/cli/line_output.h"
#include "tools/cli/setting_options.h"
#include "tools/cli/time_text.h"

namespace {

using namespace lorvane::cli;

constexpr const char* kDescription =
    "lorvane-cli: finds the maker's network cameras on the local IPv4 adapters and\n"
    "changes their network settings, with the rules and texts of the Lorvane window.";

constexpr const char* kFooter =
    "Exit codes: 0 done, 1 another status (printed), 2 usage error, 3 the input failed\n"
    "a check (its message on standard error), 4 the camera refused (\"Setting is\n"
    "failed.\"), 5 no answer (\"Timeout\"), 6 acknowledged but not seen with the new\n"
    "values (--verify, plan).\n"
    "The administrator password is never an argument: it comes from the environment\n"
    "variable LORVANE_PASSWORD, else the first line of standard input with\n"
    "--password-stdin, else it is asked on the terminal without echo.";

// Thrown for a usage problem found after parsing; reported like CLI11's own.
struct UsageProblem {
  // The command's name, put before the text so that the printed line reads, for example,
  // "lorvane-cli set-network: --nic: not an IPv4 address: abc".
  std::string command;
  std::string text;
};

CLI::Option* add_nic(CLI::App& command, std::string& nic) {
  return command
      .add_option("--nic", nic, "IPv4 address of the adapter to use (default: every adapter)")
      ->type_name("ADDR");
}

CLI::Option* add_mac(CLI::App& command, std::string& mac) {
  return command.add_option("--mac", mac, "The camera's MAC address")->required()->type_name("MAC");
}

CLI::Option* add_user(CLI::App& command, std::string& user) {
  return command.add_option("--user", user, "Administrator name")->required()->type_name("NAME");
}

CLI::Option* add_password_stdin(CLI::App& command, bool& password_stdin) {
  return command.add_flag("--password-stdin", password_stdin,
                          "Read the password from the first line of standard input");
}

// Turns the --nic text into an address once parsing is over. The command name is used only in the
// thrown UsageProblem, so calls belong inside the second try block of run, which catches it.
unsi_address nic_of(const std::string& command, const std::string& text) {
  // An option that was not given leaves the text empty; the result is then an IPv4 address with
  // zeroed bytes, the form used for the default that the help describes as every adapter.
  if (text.empty())
    return unsi_address{UNSI_FAMILY_IPV4, {}};
  const auto nic = NicArgument(text);
  if (!nic)
    throw UsageProblem{command, "--nic: not an IPv4 address: " + text};
  return *nic;
}

// Checks the --mac text and returns the form that MacArgument gives back, so the commands receive
// that one rather than the characters typed.
std::string mac_of(const std::string& command, const std::string& text) {
  const auto mac = MacArgument(text);
  if (!mac)
    throw UsageProblem{command,
                       "--mac: six two-digit hexadecimal numbers joined by \"-\": " + text};
  return *mac;
}

// Registers every command, parses once, then runs the command that was given. CLI11 keeps
// references to the option variables and fills them during parse, so the variables are locals of
// this function and live until the command has finished.
int run(int argc, char** argv) {
  CLI::App app{kDescription, "lorvane-cli"};
  app.footer(kFooter);
  // Exactly one command is required: a bare "lorvane-cli" fails in parse and ends with exit code 2
  // instead of reaching the dispatch below.
  app.require_subcommand(1);

  // discover
  DiscoverOptions discover;
  // Adapter and MAC texts are held apart from the option structs because they are converted only
  // after parsing, by nic_of and mac_of.
  std::string discover_nic;
  CLI::App* discover_command =
      app.add_subcommand("discover", "One search: list every camera that answers, by address");
  add_nic(*discover_command, discover_nic);
  // capture_default_str copies the current value of the variable into the help text, so defaults
  // have to be in the struct before the option is added. The range check makes 0 or 601 a parse
  // error.
  discover_command->add_option("--timeout", discover.timeout_seconds, "Seconds to wait for answers")
      ->capture_default_str()
      ->check(CLI::Range(1, 600));
  discover_command->add_option("--format", discover.format, "Output form")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "json", "csv"}));

  // watch
  WatchOptions watch;
  std::string watch_nic;
  CLI::App* watch_command = app.add_subcommand(
      "watch", "Live search: one line per camera found (+), updated (~) or lost (-)");
  add_nic(*watch_command, watch_nic);
  watch_command->add_option("--format", watch.format, "Output form")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "json"}));
  // No default is captured here; the help text itself says what happens without the option.
  // PositiveNumber turns 0 and negative values into parse errors.
  watch_command
      ->add_option("--duration", watch.duration_seconds,
                   "End after this many seconds (default: run until Ctrl+C)")
      ->check(CLI::PositiveNumber);
  watch_command->add_flag("--stats", watch.stats,
                          "Print the search's counts per adapter (enquiries sent, datagrams "
                          "received, replies read, malformed, dropped) on standard error once "
                          "a cycle and at the end");

  // set-network
  NetworkOptions network;
  // These texts are copied into network only for options that were really given, which is why they
  // are not bound to its fields directly.
  std::string network_mac, network_nic, ip, mask, gateway, dns;
  bool network_stdin = false;
  CLI::App* network_command = app.add_subcommand(
      "set-network", "Change one camera's network settings (checked as the settings form does)");
  add_mac(*network_command, network_mac);
  add_user(*network_command, network.user);
  CLI::Option* dhcp_option =
      network_command->add_flag("--dhcp", network.dhcp, "Obtain the IP address automatically");
  CLI::Option* ip_option =
      network_command->add_option("--ip", ip, "Use this fixed IP address")->type_name("A");
  CLI::Option* mask_option =
      network_command->add_option("--mask", mask, "Subnet mask of the fixed address")
          ->type_name("M");
  CLI::Option* gateway_option =
      network_command->add_option("--gateway", gateway, "Default gateway of the fixed address")
          ->type_name("G");
  CLI::Option* dns_option = network_command
                                ->add_option("--dns", dns,
                                             "\"auto\" (the default with --dhcp) or "
                                             "PRIMARY[,SECONDARY]; with --ip and no --dns the "
                                             "camera's current DNS servers are kept")
                                ->type_name("auto|P[,S]");
  network_command
      ->add_option("--port", network.port, "HTTP port: 80 or a number from 1024 to 65534")
      ->capture_default_str()
      ->type_name("80|N");
  network_command->add_flag("--ping-check", network.ping_check,
                            "Refuse a fixed address that answers a ping (the camera's own "
                            "current address is not probed)");
  add_nic(*network_command, network_nic);
  add_password_stdin(*network_command, network_stdin);
  VerifyOptions network_verify;
  AddVerifyOptions(*network_command, network_verify);

  // reboot
  RebootOptions reboot;
  std::string reboot_mac, reboot_nic;
  CLI::App* reboot_command = app.add_subcommand("reboot", "Restart one camera");
  add_mac(*reboot_command, reboot_mac);
  add_user(*reboot_command, reboot.user);
  add_nic(*reboot_command, reboot_nic);
  add_password_stdin(*reboot_command, reboot.password_stdin);

  // set-time
  TimeOptions time_options;
  // "now" must be set before add_option, both as the value used when --time is absent and as the
  // default that the help shows.
  std::string time_mac, time_nic, time_text = "now";
  CLI::App* time_command = app.add_subcommand("set-time", "Set one camera's clock");
  add_mac(*time_command, time_mac);
  time_command
      ->add_option("--time", time_text,
                   "\"now\" or YYYY-MM-DDTHH:MM:SS in this computer's local time")
      ->capture_default_str();
  time_command->add_option("--timezone", time_options.time_zone, "Time zone value sent as is")
      ->capture_default_str()
      ->type_name("N");
  add_nic(*time_command, time_nic);

  // Adds plan and doctor to the same app, so it has to be built before parse. Being declared after
  // app, it is also destroyed before it.
  InstallerCommands installer_commands(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help arrives as a ParseError too. app.exit prints the help or the error and
    // returns 0 for help; CLI11's various nonzero codes are all folded into exit code 2.
    const int code = app.exit(e);
    return code == 0 ? EXIT_DONE : EXIT_USAGE;
  }

  // UsageProblem does not derive from std::exception, so the handler in main would not catch it.
  // Each check that may throw one therefore stays inside this block.
  try {
    // The test is whether the optional holds a value, not whether the code is nonzero: a plan that
    // succeeds gives 0 and still returns here. An empty optional means that another command was
    // parsed.
    if (const auto code = installer_commands.RunParsed())
      return *code;
    if (discover_command->parsed()) {
      discover.nic = nic_of("discover", discover_nic);
      return RunDiscover(discover);
    }
    if (watch_command->parsed()) {
      watch.nic = nic_of("watch", watch_nic);
      return RunWatch(watch);
    }
    if (network_command->parsed()) {
      network.mac = mac_of("set-network", network_mac);
      // An Option converts to true when it appeared on the command line. An absent one leaves the
      // field of network at its default, so CheckNetworkOptions sees only what the user gave.
      if (*ip_option)
        network.ip = ip;
      if (*mask_option)
        network.mask = mask;
      if (*gateway_option)
        network.gateway = gateway;
      if (*dns_option)
        network.dns = dns;
      (void)dhcp_option;
      // Runs after the four fields are filled, since it judges the options as a whole, and before
      // RunSetNetwork, so a bad combination ends with exit code 2 and nothing is sent.
      if (const auto problem = CheckNetworkOptions(network))
        throw UsageProblem{"set-network", *problem};
      // nic_of is evaluated as an argument, before the call begins; a bad --nic therefore throws
      // before RunSetNetwork starts.
      return RunSetNetwork(network, nic_of("set-network", network_nic), network_stdin,
                           network_verify);
    }
    if (reboot_command->parsed()) {
      reboot.mac = mac_of("reboot", reboot_mac);
      reboot.nic = nic_of("reboot", reboot_nic);
      return RunReboot(reboot);
    }
    if (time_command->parsed()) {
      time_options.mac = mac_of("set-time", time_mac);
      time_options.nic = nic_of("set-time", time_nic);
      // The current time is read once and passed in, so ParseTimeText has a fixed moment for
      // "now". A text it cannot accept gives nothing and becomes a usage error.
      const auto when = ParseTimeText(time_text, static_cast<std::int64_t>(std::time(nullptr)));
      if (!when)
        throw UsageProblem{"set-time",
                           "--time: \"now\" or YYYY-MM-DDTHH:MM:SS (a local time "
                           "from 2000 to 2099): " +
                               time_text};
      time_options.time = *when;
      return RunSetTime(time_options);
    }
  } catch (const UsageProblem& problem) {
    PrintLine("lorvane-cli " + problem.command + ": " + problem.text, true);
    PrintLine("Run with --help for more information.", true);
    return EXIT_USAGE;
  }
  // Reached only if no registered command reports itself as parsed, which require_subcommand(1)
  // otherwise rules out; a new command needs its own branch above.
  return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
  // Registered before run, so that the handler is in place when a command starts its search.
  lorvane::cli::InstallAdapterNotices();
  try {
    // Exceptions that run does not handle itself, such as one from the standard library during a
    // command, end as one line on standard error and exit code 1.
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lorvane-cli: %s\n", e.what());
    return EXIT_OTHER_STATUS;
  }
}
