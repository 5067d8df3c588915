// plan: search, build the rows, check them all, then (unless --dry-run) send
// them one camera at a time through the adapter that camera answered on.
#include "tools/cli/plan.h"

#include <unistd.h>

#include <fstream>
#include <set>

#include "app/home_page.h"
#include "app/text_utils.h"
#include "comlib/wipe_text.h"
#include "settings/device_operation.h"
#include "tools/cli/camera_search.h"
#include "tools/cli/line_output.h"
#include "tools/cli/password.h"
#include "tools/cli/plan_check.h"
#include "tools/cli/plan_output.h"
#include "tools/cli/row_format.h"

namespace lorvane::cli {
namespace {

constexpr const char* kCommand = "lorvane-cli plan: ";

int fail(const std::string& text, int code) {
  PrintLine(kCommand + text, true);
  return code;
}

// Keeps the first entry for each MAC text and the order of the list, so a camera listed twice gets
// one row from a rule.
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
  // Decided once, at construction; when standard error is redirected, show and clear do nothing.
  Progress() : shown_(::isatty(STDERR_FILENO) == 1) {}
  ~Progress() { clear(); }
  void show(const std::string& text) {
    // "\r" returns to the first column and "\033[K" erases to the end of the line, so a shorter
    // text leaves no rest of a longer one.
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

// Sends one row and turns the answer into a result line. It reads row.camera without a check, so
// it may be called only for rows that passed CheckPlan; RunPlan makes sure of that with
// HasProblems.
PlanResult apply_row(const PlanRow& row, const SecretText& password, const VerifyOptions& verify) {
  PlanResult result{row.entry.mac, OldAddressText(row), NewAddressText(row), "", "", EXIT_DONE};
  DeviceStruct typed = row.setting;
  typed.adminPassword = password.text();
  const unsi_address nic = row.camera->GetNicAddress();
  CDeviceOperation operation;
  // The address that the operation passes is ignored; the request goes out through the adapter on
  // which this camera answered. nic is captured by value.
  operation.SetSetNetworkFunction([nic](const unsi_address*, const unsi_network_setting* setting) {
    return unsi_set_network(&nic, setting);
  });
  const int status = operation.SendSetting(typed);
  // The password is needed only for the send, so this copy is wiped before any waiting for the new
  // values.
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
    // Receives the camera's last sighting, if there was one, so that a failed check can tell a
    // camera still at another address from one that did not come back.
    std::optional<CDeviceEntry> last;
    if (WaitForValues(nic, row.entry.mac, ExpectedOf(typed),
                      std::chrono::seconds(verify.timeout_seconds), last)) {
      result.status = kVerifiedText;
    } else {
      result.status = kNotVerifiedText;
      // Replaces the EXIT_DONE of the acknowledgement, so an unconfirmed row counts as a failure
      // in RunPlan.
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
  // One byte more than the limit: a file of exactly 16,777,216 bytes passes, while a larger one
  // fills all 16,777,217 and is refused without reading further.
  std::string text(kMaxPlanBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxPlanBytes) {
    error = path + ": larger than 16 MiB";
    return std::nullopt;
  }
  return text;
}

}  // namespace

// The steps go from cheap to irreversible: file, password, search, check of all rows, and only
// then sending. A failure in any step before sending returns with no camera changed.
int RunPlan(const PlanOptions& options) {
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

  // With a CSV file the rows come from the file alone, and the cameras found serve only CheckPlan;
  // with a rule the rows are made from the cameras it selects.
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

  // One bad row holds back the whole plan. A dry run without problems gives 0; problems give 3
  // with or without --dry-run.
  if (options.dry_run || HasProblems(rows)) {
    PrintText(FormatPlan(rows, options.format));
    if (!HasProblems(rows))
      return EXIT_DONE;
    if (!options.dry_run)
      PrintLine("lorvane-cli plan: the plan has problems; nothing was sent", true);
    return EXIT_INVALID_INPUT;
  }

  std::vector<PlanResult> results;
  // Keeps the first failure: with --keep-going, a timeout in row 2 and a refusal in row 4 end with
  // 5, not 4.
  int exit_code = EXIT_DONE;
  std::string stopped_at;
  {
    // The inner scope ends before the results are printed, so the destructor has cleared the
    // progress line by then.
    Progress progress;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const PlanRow& row = rows[i];
      // Rows after a stop are still listed. If row 2 of 4 is refused without --keep-going, rows 3
      // and 4 show "not sent" with the MAC address of row 2, and the exit code stays 4.
      if (!stopped_at.empty()) {
        results.push_back({row.entry.mac, OldAddressText(row), NewAddressText(row), "not sent",
                           "the plan stopped at " + stopped_at, EXIT_OTHER_STATUS});
        continue;
      }
      progress.show("[" + std::to_string(i + 1) + "/" + std::to_string(rows.size()) + "] " +
                    row.entry.mac + " " + OldAddressText(row) + " -> " + NewAddressText(row) +
                    (options.verify.verify ? " (sending, then checking)" : " (sending)"));
      // password holds a value here: it is left empty only for a dry run, which has already
      // returned.
      results.push_back(apply_row(row, *password, options.verify));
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

}  // namespace lorvane::cli
