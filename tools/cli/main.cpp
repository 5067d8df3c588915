// lorvane-cli: the discovery engine and the setting rules of Lorvane from a shell.
// It broadcasts on the adapters it is given: on a development machine run it only
// inside a network namespace (scripts/netns-lab, scripts/demo).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <vector>

#include "tools/cli/command.h"
#include "tools/cli/line_output.h"

namespace lorvane::cli {
// Each command is its own file under tools/cli/commands/, which defines its Add function; a new
// command is that file and its name here and in kCommands.
AddCommand AddDiscover, AddWatch, AddSetNetwork, AddReboot, AddSetTime, AddPlan, AddDoctor;
}  // namespace lorvane::cli

namespace {

using namespace lorvane::cli;

// The commands in the order --help lists them.
constexpr AddCommand* kCommands[] = {
    AddDiscover, AddWatch, AddSetNetwork, AddReboot, AddSetTime, AddPlan, AddDoctor,
};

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

int run(int argc, char** argv) {
  CLI::App app{kDescription, "lorvane-cli"};
  app.footer(kFooter);
  app.require_subcommand(1);
  std::vector<Command> commands;
  for (AddCommand* add : kCommands)
    commands.push_back(add(app));

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? EXIT_DONE : EXIT_USAGE;
  }

  for (const Command& command : commands) {
    if (!command.subcommand->parsed())
      continue;
    try {
      return command.run();
    } catch (const UsageProblem& problem) {
      PrintLine("lorvane-cli " + command.subcommand->get_name() + ": " + problem.text, true);
      PrintLine("Run with --help for more information.", true);
      return EXIT_USAGE;
    }
  }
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
