// Whole lines to standard output or error, one writer at a time: the live search
// reports from the framework's threads while the main thread may print too.
#pragma once

#include <string>

#include "tools/cli/outcome.h"

namespace lorvane::cli {

// Writes text and a newline and flushes. False when the output is gone (a closed
// pipe, for example).
bool PrintLine(const std::string& text, bool to_stderr = false);
// Writes text as it is (it carries its own newlines) and flushes.
bool PrintText(const std::string& text, bool to_stderr = false);

// Has the engine's notices about adapters printed on standard error, each adapter
// once per run (for example one whose broadcast answers cannot be received).
void InstallAdapterNotices();

// Prints the outcome's message where it belongs and returns its exit code.
int Report(const Outcome& outcome);

}  // namespace lorvane::cli
