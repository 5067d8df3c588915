// plan: search, build the rows, check them all, then (unless --dry-run) send
// them one camera at a time through the adapter that camera answered on.
#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>

#include "app/home_page.h"
#include "app/text_utils.h"
#include "comlib/wipe_text.h"
#include "settings/device_operation.h"
#include "tools/cli/camera_search.h"
#include "tools/cli/command.h"
#include "tools/cli/line_output.h"
#include "tools/cli/password.h"
#include "tools/cli/plan_check.h"
#include "tools/cli/plan_input.h"
#include "tools/cli/plan_output.h"
#include "tools/cli/row_format.h"
#include "tools/cli/verify.h"

namespace lorvane::cli {
namespace {

// csv_file and rule are the two sources of a plan, and run_parsed lets just one through. nic is
// not what --nic fills: that option is a pattern in the rule, so the search itself goes through
// every adapter.
struct PlanOptions {
  std::string csv_file;  // empty: the rule
  PlanRule rule;
  std::string user;
  unsi_address nic{UNSI_FAMILY_IPV4, {}};  // adapter to search through
  int search_seconds = 3;
  bool ping_check = false;
  bool dry_run = false;
  bool keep_going = false;
  bool password_stdin = false;
  VerifyOptions verify{true, 30};
  std::string format = "table";  // table, json or csv
};

constexpr const char* kCommand = "lorvane-cli plan: ";

int fail(const std::string& text, int code) {
  PrintLine(kCommand + text, true);
  return code;
}

// Keeps the first record of each MAC address, in the order of the search result. A camera heard on
// two adapters thus stays with the adapter of its first record.
std::vector<CDeviceEntry> distinct(const std::vector<CDeviceEntry>& cameras) {
  std::vector<CDeviceEntry> out;
  std::set<std::string> seen;
  for (const auto& camera : cameras) {
    if (seen.insert(camera.GetMacText()).second)
      out.push_back(camera);
  }
  return out;
}

// One line that rewrites itself on a terminal; nothing when standard error is
// not a terminal (scripts read the result instead).
class Progress {
 public:
  Progress() : shown_(::isatty(STDERR_FILENO) == 1) {}
  ~Progress() { clear(); }
  void show(const std::string& text) {
    // The carriage return and the erase code clear the old text first, since a shorter new line
    // would leave its tail behind. TerminalSafe gets only the text; the codes must reach the
    // terminal unchanged.
    if (shown_)
      PrintText("\r\033[K" + TerminalSafe(text), true);
  }
  void clear() {
    if (shown_)
      PrintText("\r\033[K", true);
  }

 private:
  bool shown_;
};

// Sends one row's setting and, if asked, waits until the camera shows the new values. The result
// starts with an empty status, which the branches below fill in. row.camera is dereferenced, so
// the row must have been matched to a camera.
PlanResult apply_row(const PlanRow& row, const SecretText& password, const VerifyOptions& verify) {
  PlanResult result{row.entry.mac, OldAddressText(row), NewAddressText(row), "", "", EXIT_DONE};
  // The password goes into a copy, so the row is left without it. The copy is wiped as soon as the
  // sending is over, before a check that may last verify.timeout_seconds.
  DeviceStruct typed = row.setting;
  typed.adminPassword = password.text();
  const unsi_address nic = row.camera->GetNicAddress();
  CDeviceOperation operation;
  // The address passed to this function is ignored in favour of the adapter this camera answered
  // on.
  operation.SetSetNetworkFunction([nic](const unsi_address*, const unsi_network_setting* setting) {
    return unsi_set_network(&nic, setting);
  });
  const int status = operation.SendSetting(typed);
  comlib::wipe_text(typed.adminPassword);

  const Outcome outcome = OutcomeOfStatus(status, SettingOkText());
  result.message = outcome.message;
  result.exit_code = outcome.exit_code;
  if (status == UNSI_REFUSED) {
    result.status = "refused";
  } else if (status == UNSI_TIMEOUT) {
    result.status = "timeout";
  } else if (status != UNSI_OK) {
    result.status = "failed";
  } else if (!verify.verify) {
    result.status = "acknowledged";
  } else {
    std::optional<CDeviceEntry> last;
    if (WaitForValues(nic, row.entry.mac, ExpectedOf(typed),
                      std::chrono::seconds(verify.timeout_seconds), last)) {
      result.status = kVerifiedText;
    } else {
      // An acknowledged setting whose values were not seen counts as a failure: this exit code
      // replaces the one from the ACK, so run_plan stops here unless --keep-going was given. last
      // tells a camera seen with other values from one not seen at all.
      result.status = kNotVerifiedText;
      result.exit_code = EXIT_NOT_VERIFIED;
      result.message = last ? "last seen as " + MakeAddressText(last->GetAddress())
                            : "not seen after the setting";
    }
  }
  return result;
}

// A plan for thousands of cameras is well under a megabyte; a larger input (a
// device file, say) is refused rather than read without end.
constexpr std::size_t kMaxPlanBytes = 16 * 1024 * 1024;

std::optional<std::string> read_whole(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  // One byte more than the limit is requested to tell a full file from one too large: 16777216
  // bytes are accepted, and reading 16777217 means there is too much.
  std::string text(kMaxPlanBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer puts the stream into a failed state, which is expected here;
  // gcount gives the number of bytes that arrived.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxPlanBytes) {
    error = path + ": larger than 16 MiB";
    return std::nullopt;
  }
  return text;
}

// Nothing is sent until the rows have passed CheckPlan together, so one bad row holds back the
// whole plan.
int run_plan(const PlanOptions& options) {
  CsvPlan csv;
  if (!options.csv_file.empty()) {
    std::string error;
    const auto text = read_whole(options.csv_file, error);
    if (!text)
      return fail(error, EXIT_USAGE);
    csv = ParsePlanCsv(*text, options.rule.values);
    if (!csv.error.empty())
      return fail(options.csv_file + ": " + csv.error, EXIT_INVALID_INPUT);
  }

  // The password before the search, after the file: nobody types it for a plan
  // that cannot be read.
  std::optional<SecretText> password;
  if (!options.dry_run) {
    std::string error;
    password = ReadPassword(options.password_stdin, error);
    if (!password)
      return fail(error, EXIT_USAGE);
  }
  // A dry run checks the name; the password is not needed to look at a plan.
  if (const auto problem =
          CheckCredentials(options.user, password ? password->text() : std::string("00000")))
    return fail(*problem, EXIT_INVALID_INPUT);

  const SearchResult search = SearchCameras(options.nic, options.search_seconds);
  if (search.status != UNSI_OK)
    return Report(OutcomeOfStatus(search.status, ""));
  const std::vector<CDeviceEntry> cameras = distinct(search.cameras);

  std::vector<PlanEntry> entries =
      options.csv_file.empty() ? ExpandRule(options.rule, SelectCameras(options.rule, cameras))
                               : csv.entries;
  if (entries.empty())
    return fail(options.csv_file.empty() ? "no camera found matches the rule"
                                         : options.csv_file + ": no rows",
                EXIT_INVALID_INPUT);

  PlanCheckOptions check{options.user, options.ping_check, nullptr};
  if (options.ping_check)
    check.probe = PingAddressFree;
  const std::vector<PlanRow> rows = CheckPlan(entries, cameras, check);

  // A dry run and a plan with problems both end here with the plan printed. A dry run returns
  // EXIT_DONE only if the rows have no problem, so a script can use it as a check.
  if (options.dry_run || HasProblems(rows)) {
    PrintText(FormatPlan(rows, options.format));
    if (!HasProblems(rows))
      return EXIT_DONE;
    if (!options.dry_run)
      PrintLine("lorvane-cli plan: the plan has problems; nothing was sent", true);
    return EXIT_INVALID_INPUT;
  }

  std::vector<PlanResult> results;
  int exit_code = EXIT_DONE;
  std::string stopped_at;
  {
    // The enclosing block ends this object's life before the results are printed; its destructor
    // erases the line that would otherwise stand in front of them.
    Progress progress;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const PlanRow& row = rows[i];
      // Rows after the stop are still listed, as not sent, so the results have one entry for each
      // row. Their code does not reach exit_code, which keeps the failure that caused the stop.
      if (!stopped_at.empty()) {
        results.push_back({row.entry.mac, OldAddressText(row), NewAddressText(row), "not sent",
                           "the plan stopped at " + stopped_at, EXIT_OTHER_STATUS});
        continue;
      }
      progress.show("[" + std::to_string(i + 1) + "/" + std::to_string(rows.size()) + "] " +
                    row.entry.mac + " " + OldAddressText(row) + " -> " + NewAddressText(row) +
                    (options.verify.verify ? " (sending, then checking)" : " (sending)"));
      results.push_back(apply_row(row, *password, options.verify));
      // The first failure decides the exit code. With --keep-going, a row not verified followed by
      // a refused one gives EXIT_NOT_VERIFIED. Without it, a failure in row 2 of 5 leaves rows 3
      // to 5 unsent.
      if (results.back().exit_code != EXIT_DONE) {
        if (exit_code == EXIT_DONE)
          exit_code = results.back().exit_code;
        if (!options.keep_going)
          stopped_at = row.entry.mac;
      }
    }
  }
  PrintText(FormatResults(results, options.format));
  return exit_code;
}

// The options as typed: the values go into the rule (and fill a CSV file's empty cells) only
// once they are known to belong together.
struct Arguments {
  // Kept so that run_parsed can ask which options were typed.
  CLI::App* command = nullptr;
  PlanOptions options;
  std::string nic, mask, gateway, dns, port;
  bool no_verify = false;
};

// The options are bound to members of a, which must therefore stay in place until parsing is over.
// Text that needs a decision first goes to the separate strings; the rest is written straight into
// PlanOptions.
void add_options(CLI::App& plan, Arguments& a) {
  PlanOptions& p = a.options;
  plan.add_option("--csv", p.csv_file,
                  "CSV file: mac,ip[,mask,gateway,dns1,dns2,port] with a header line; "
                  "\"dhcp\" as ip asks for DHCP")
      ->type_name("FILE");
  plan.add_option("--from", p.rule.from, "Rule: the first address given out")->type_name("A");
  plan.add_option("--step", p.rule.step, "Rule: added to the address for each next camera")
      ->capture_default_str();
  plan.add_option("--mask", a.mask, "Subnet mask (for a CSV file: where the column is empty)")
      ->type_name("M");
  plan.add_option("--gateway", a.gateway, "Default gateway (CSV: where empty)")->type_name("G");
  plan.add_option("--dns", a.dns,
                  "PRIMARY[,SECONDARY] (CSV: where empty); without it each camera keeps "
                  "its current DNS servers")
      ->type_name("P[,S]");
  plan.add_option("--port", a.port,
                  "HTTP port (CSV: where empty); without it each camera keeps its port")
      ->type_name("80|N");
  plan.add_option("--model", p.rule.models, "Rule: only cameras whose model matches a pattern")
      ->type_name("PATTERN");
  plan.add_option("--nic", a.nic,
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
  AddPasswordStdinOption(plan, p.password_stdin);
  plan.add_flag("--ping-check", p.ping_check,
                "Refuse an address that answers a ping (a camera's own address is not probed)");
  plan.add_flag("--dry-run", p.dry_run, "Print the checked plan and every problem; send nothing");
  plan.add_flag("--keep-going", p.keep_going,
                "Go on after a camera that refused or did not answer");
  plan.add_flag("--no-verify", a.no_verify,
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
}

int run_parsed(const Arguments& a) {
  PlanOptions options = a.options;
  const bool rule = !options.rule.from.empty();
  // The comparison is true when both sources are given or neither is, the two cases to refuse.
  if (rule == !options.csv_file.empty())
    throw UsageProblem{"give either --csv FILE or a rule (--from with --mask)"};
  // --step and --order have default values, so their content cannot show whether they were typed;
  // count can. The others are empty unless given.
  if (!rule && (!options.rule.models.empty() || !options.rule.macs.empty() || !a.nic.empty() ||
                a.command->count("--step") || a.command->count("--order")))
    throw UsageProblem{"--model, --nic, --mac, --step and --order belong to a rule (--from)"};
  options.rule.values.mask = a.mask;
  options.rule.values.gateway = a.gateway;
  // dns and port are set only when typed, so that an omitted option, which keeps the camera's own
  // value, can be told from a given one.
  if (!a.dns.empty())
    options.rule.values.dns = a.dns;
  if (!a.port.empty())
    options.rule.values.port = a.port;
  if (!a.nic.empty())
    options.rule.nics.push_back(a.nic);
  if (rule) {
    if (const auto problem = CheckPlanRule(options.rule))
      throw UsageProblem{*problem};
  }
  options.verify.verify = !a.no_verify;
  return run_plan(options);
}

}  // namespace

Command AddPlan(CLI::App& app) {
  // The parser writes into this object after AddPlan has returned, and the run function holds a
  // share of it so that it still exists when the command runs.
  auto a = std::make_shared<Arguments>();
  a->command = app.add_subcommand(
      "plan", "Give many cameras their addresses from a CSV file or a rule, checked first");
  add_options(*a->command, *a);
  return {a->command, [a] { return run_parsed(*a); }};
}

}  // namespace lorvane::cli
