/*
 * Adds the plan and doctor subcommands to the command line and runs the one that was given. The
 * constructor binds each option to a field of State, CLI11 fills those fields while it parses, and
 * RunParsed reads them afterwards, so this object must live through the parse. RunParsed checks
 * the combinations that single options cannot express, moves the separately held texts into the
 * option structs and returns the command's exit code.
 */
#include "tools/cli/installer_commands.h"

#include "tools/cli/doctor.h"
#include "tools/cli/line_output.h"
#include "tools/cli/outcome.h"
#include "tools/cli/plan.h"
#include "tools/cli/setting_options.h"

namespace lorvane::cli {

// CLI11 keeps references to these fields, so they live on the heap at an address that stays fixed.
// The two App pointers belong to the parent app and are not freed here.
struct InstallerCommands::State {
  CLI::App* plan = nullptr;
  PlanOptions plan_options;
  std::string plan_nic;
  // Kept as plain texts first, where empty means that the option was not given.
  std::string mask, gateway, dns, port;
  bool no_verify = false;

  CLI::App* doctor = nullptr;
  DoctorOptions doctor_options;
  std::string doctor_nic;
};

namespace {

int usage(const std::string& command, const std::string& text) {
  PrintLine("lorvane-cli " + command + ": " + text, true);
  PrintLine("Run with --help for more information.", true);
  return EXIT_USAGE;
}

// No text means every adapter, so an empty result can only mean that NicArgument refused the text.
std::optional<unsi_address> nic_or_every(const std::string& text) {
  if (text.empty())
    return unsi_address{UNSI_FAMILY_IPV4, {}};
  return NicArgument(text);
}

}  // namespace

// Binds the caller's options by reference, so they must outlive the parse. The default shown in
// the help is the value timeout_seconds holds at this call.
void AddVerifyOptions(CLI::App& command, VerifyOptions& options) {
  command.add_flag("--verify", options.verify,
                   "After the camera's ACK, search until it answers with the new values");
  command
      .add_option("--verify-timeout", options.timeout_seconds, "Seconds to wait for the new values")
      ->capture_default_str()
      ->check(CLI::Range(1, 600));
}

InstallerCommands::InstallerCommands(CLI::App& app) : state_(std::make_unique<State>()) {
  State& s = *state_;
  PlanOptions& p = s.plan_options;
  s.plan = app.add_subcommand(
      "plan", "Give many cameras their addresses from a CSV file or a rule, checked first");
  CLI::App& plan = *s.plan;
  // Neither --csv nor --from is marked as required, since exactly one of them is needed; RunParsed
  // checks that.
  plan.add_option("--csv", p.csv_file,
                  "CSV file: mac,ip[,mask,gateway,dns1,dns2,port] with a header line; "
                  "\"dhcp\" as ip asks for DHCP")
      ->type_name("FILE");
  plan.add_option("--from", p.rule.from, "Rule: the first address given out")->type_name("A");
  plan.add_option("--step", p.rule.step, "Rule: added to the address for each next camera")
      ->capture_default_str();
  plan.add_option("--mask", s.mask, "Subnet mask (for a CSV file: where the column is empty)")
      ->type_name("M");
  plan.add_option("--gateway", s.gateway, "Default gateway (CSV: where empty)")->type_name("G");
  plan.add_option("--dns", s.dns,
                  "PRIMARY[,SECONDARY] (CSV: where empty); without it each camera keeps "
                  "its current DNS servers")
      ->type_name("P[,S]");
  plan.add_option("--port", s.port,
                  "HTTP port (CSV: where empty); without it each camera keeps its port")
      ->type_name("80|N");
  plan.add_option("--model", p.rule.models, "Rule: only cameras whose model matches a pattern")
      ->type_name("PATTERN");
  // Here --nic is a pattern that selects cameras, while for doctor it is one exact address; hence
  // the two separate strings in State.
  plan.add_option("--nic", s.plan_nic,
                  "Rule: only cameras that answer on an adapter matching the pattern")
      ->type_name("PATTERN");
  plan.add_option("--mac", p.rule.macs, "Rule: only cameras whose MAC matches a pattern")
      ->type_name("PATTERN");
  plan.add_option("--order", p.rule.order, "Rule: order of the cameras")
      ->capture_default_str()
      ->check(CLI::IsMember({"mac", "serial", "ip"}));
  plan.add_option("--user", p.user, "Administrator name (the same for every camera)")
      ->required()
      ->type_name("NAME");
  plan.add_flag("--password-stdin", p.password_stdin,
                "Read the password from the first line of standard input");
  plan.add_flag("--ping-check", p.ping_check,
                "Refuse an address that answers a ping (a camera's own address is not probed)");
  plan.add_flag("--dry-run", p.dry_run, "Print the checked plan and every problem; send nothing");
  plan.add_flag("--keep-going", p.keep_going,
                "Go on after a camera that refused or did not answer");
  // Verification is on by default for this command, so the flag is held in its negative form and
  // turned round in RunParsed.
  plan.add_flag("--no-verify", s.no_verify,
                "Take the camera's ACK without searching for its values");
  plan.add_option("--verify-timeout", p.verify.timeout_seconds, "Seconds to wait for new values")
      ->capture_default_str()
      ->check(CLI::Range(1, 600));
  plan.add_option("--timeout", p.search_seconds, "Seconds the search waits for answers")
      ->capture_default_str()
      ->check(CLI::Range(1, 600));
  plan.add_option("--format", p.format, "Output form")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "json", "csv"}));

  DoctorOptions& d = s.doctor_options;
  s.doctor = app.add_subcommand("doctor", "Why cameras may be missing: adapter by adapter");
  CLI::App& doctor = *s.doctor;
  doctor.add_option("--nic", s.doctor_nic, "IPv4 address of the adapter to look at (default: all)")
      ->type_name("ADDR");
  doctor.add_option("--timeout", d.timeout_seconds, "Seconds of the search on each adapter")
      ->capture_default_str()
      ->check(CLI::Range(1, 60));
  doctor.add_flag("--ping-check", d.ping_check,
                  "Probe the free addresses suggested for wrong-subnet cameras with a ping");
  doctor.add_option("--format", d.format, "Output form")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "json"}));
}

InstallerCommands::~InstallerCommands() = default;

std::optional<int> InstallerCommands::RunParsed() {
  State& s = *state_;
  if (s.plan->parsed()) {
    // Works on a copy, so that the parsed state stays as it was and nics does not gain a second
    // entry if this runs again.
    PlanOptions options = s.plan_options;
    const bool rule = !options.rule.from.empty();
    // The two sides are equal when both sources are given (true == true) or neither is (false ==
    // false); exactly one of them passes.
    if (rule == !options.csv_file.empty())
      return usage("plan", "give either --csv FILE or a rule (--from with --mask)");
    // --step and --order have defaults, so their values cannot show whether the user typed them;
    // count() can. The others are empty unless given.
    if (!rule && (!options.rule.models.empty() || !options.rule.macs.empty() ||
                  !s.plan_nic.empty() || s.plan->count("--step") || s.plan->count("--order")))
      return usage("plan", "--model, --nic, --mac, --step and --order belong to a rule (--from)");
    // Filled in for a CSV file too, where these values stand in for empty columns.
    options.rule.values.mask = s.mask;
    options.rule.values.gateway = s.gateway;
    // Set only when given, so that a missing option stays distinct from an empty value and the
    // camera keeps its current servers.
    if (!s.dns.empty())
      options.rule.values.dns = s.dns;
    if (!s.port.empty())
      options.rule.values.port = s.port;
    if (!s.plan_nic.empty())
      options.rule.nics.push_back(s.plan_nic);
    if (rule) {
      // Comes after the values are filled in, because the check looks at the whole rule, mask
      // included. A CSV plan does not pass through it here.
      if (const auto problem = CheckPlanRule(options.rule))
        return usage("plan", *problem);
    }
    options.verify.verify = !s.no_verify;
    return RunPlan(options);
  }
  if (s.doctor->parsed()) {
    DoctorOptions options = s.doctor_options;
    // The text is converted only now, so a wrong address is reported in the same form as the other
    // usage errors.
    const auto nic = nic_or_every(s.doctor_nic);
    if (!nic)
      return usage("doctor", "--nic: not an IPv4 address: " + s.doctor_nic);
    options.nic = *nic;
    return RunDoctor(options);
  }
  // Neither subcommand was on the command line, which leaves the caller free to handle its other
  // commands.
  return std::nullopt;
}

}  // namespace lorvane::cli
