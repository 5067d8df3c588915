// The commands for installations of many cameras: `plan` and `doctor`, and the
// --verify options that set-network shares with plan. Kept apart from main.cpp,
// which only registers them and asks them to run.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "tools/cli/verify.h"

namespace lorvane::cli {

// Adds --verify and --verify-timeout to a command.
void AddVerifyOptions(CLI::App& command, VerifyOptions& options);

class InstallerCommands {
 public:
  explicit InstallerCommands(CLI::App& app);
  ~InstallerCommands();
  InstallerCommands(const InstallerCommands&) = delete;
  InstallerCommands& operator=(const InstallerCommands&) = delete;

  // After parsing: the exit code of plan or doctor when one of them was given.
  std::optional<int> RunParsed();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace lorvane::cli
