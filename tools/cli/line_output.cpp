#include "tools/cli/line_output.h"

#include <cstdio>
#include <mutex>

namespace lorvane::cli {
namespace {

std::mutex g_output;

}  // namespace

bool PrintText(const std::string& text, bool to_stderr) {
  std::lock_guard guard(g_output);
  std::FILE* out = to_stderr ? stderr : stdout;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fflush(out) == 0 && written;
}

bool PrintLine(const std::string& text, bool to_stderr) {
  return PrintText(text + "\n", to_stderr);
}

int Report(const Outcome& outcome) {
  if (!outcome.message.empty())
    PrintLine(outcome.message, outcome.to_stderr);
  return outcome.exit_code;
}

}  // namespace lorvane::cli
