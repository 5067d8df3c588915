// set-time: one camera's clock through the entry point.
#include <ctime>
#include <memory>

#include "discovery/unsi_entry.h"
#include "tools/cli/command.h"
#include "tools/cli/line_output.h"
#include "tools/cli/setting_options.h"
#include "tools/cli/time_text.h"

namespace lorvane::cli {
namespace {

struct TimeOptions {
  std::string mac;  // in MacArgument's form
  std::int64_t time = 0;
  std::int64_t time_zone = 0;
  unsi_address nic{UNSI_FAMILY_IPV4, {}};
};

// Sends the already parsed time and reports the status. The request starts zeroed, so a field not
// filled here goes out as zero. The success text is built before the outcome is known, but it is
// printed only for UNSI_OK.
int run_set_time(const TimeOptions& options) {
  unsi_time_setting setting{};
  MacBytes(options.mac, setting.mac);
  setting.time = options.time;
  setting.time_zone = options.time_zone;
  const int status = unsi_set_time(&options.nic, &setting);
  return Report(OutcomeOfStatus(status, "Time of " + options.mac + " set to " +
                                            LocalTimeText(options.time) + " (time zone " +
                                            std::to_string(options.time_zone) + ")."));
}

}  // namespace

// Registers the command and defers all conversion to the returned function, which shares ownership
// of the parse targets. The text "now" is therefore resolved when the command runs, not when it is
// registered.
Command AddSetTime(CLI::App& app) {
  struct Arguments {
    TimeOptions options;
    // The default must be in place before add_option, because capture_default_str reads it there
    // for the help text.
    std::string mac, nic, time = "now";
  };
  auto a = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand("set-time", "Set one camera's clock");
  AddMacOption(*command, a->mac);
  command
      ->add_option("--time", a->time,
                   "\"now\" or YYYY-MM-DDTHH:MM:SS in this computer's local time")
      ->capture_default_str();
  command->add_option("--timezone", a->options.time_zone, "Time zone value sent as is")
      ->capture_default_str()
      ->type_name("N");
  AddNicOption(*command, a->nic);
  return {command, [a] {
            a->options.mac = MacOf(a->mac);
            a->options.nic = NicOf(a->nic);
            // An unreadable time, or one outside the years named in the message, such as 1999,
            // ends as a usage error before anything is sent.
            const auto when = ParseTimeText(a->time, static_cast<std::int64_t>(std::time(nullptr)));
            if (!when)
              throw UsageProblem{
                  "--time: \"now\" or YYYY-MM-DDTHH:MM:SS (a local time from 2000 to 2099): " +
                  a->time};
            a->options.time = *when;
            return run_set_time(a->options);
          }};
}

}  // namespace lorvane::cli
