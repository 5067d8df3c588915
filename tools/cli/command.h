// One lorvane-cli command as main.cpp sees it, and what the commands share: the options
// several of them take and the usage problem they report after parsing. Each command lives in
// its own file under tools/cli/commands/ (its options, their registration and its run) and
// has one line in main.cpp's list of commands.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "discovery/unsi_entry.h"

namespace lorvane::cli {

// A command on the parser: its subcommand, and what it does once that was given.
struct Command {
  CLI::App* subcommand = nullptr;
  std::function<int()> run;  // returns the process exit code; may throw UsageProblem
};

// Adds a command's subcommand with its options to the program's parser.
using AddCommand = Command(CLI::App& app);

// A usage problem found after parsing; main.cpp reports it as CLI11 reports its own, under
// the command's name (exit 2).
struct UsageProblem {
  std::string text;
};

// The options several commands take, with their help texts.
CLI::Option* AddNicOption(CLI::App& command, std::string& nic);
CLI::Option* AddMacOption(CLI::App& command, std::string& mac);    // required
CLI::Option* AddUserOption(CLI::App& command, std::string& user);  // required
CLI::Option* AddPasswordStdinOption(CLI::App& command, bool& password_stdin);

// The adapter --nic names (every adapter when it was not given); throws UsageProblem for a
// text that is no IPv4 address.
unsi_address NicOf(const std::string& text);

// --mac in MacArgument's form; throws UsageProblem for any other text.
std::string MacOf(const std::string& text);

}  // namespace lorvane::cli
