/*
 * Writes text to standard output or standard error under one process-wide lock and flushes after
 * each write, so output from several threads does not mix. Lines, outcome reports and adapter
 * notices pass through the same locked writer. The notice handler must be registered before a
 * search for its notices to appear.
 */
#include "tools/cli/line_output.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "discovery/unsi_entry.h"

namespace lorvane::cli {
namespace {

std::mutex g_output;

}  // namespace

bool PrintText(const std::string& text, bool to_stderr) {
  std::lock_guard guard(g_output);
  std::FILE* out = to_stderr ? stderr : stdout;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // The flush stands first in the &&, so it runs even after a short write.
  return std::fflush(out) == 0 && written;
}

bool PrintLine(const std::string& text, bool to_stderr) {
  return PrintText(text + "\n", to_stderr);
}

namespace {

void say_unicast_only(const char* adapter_name, const char* adapter_address) {
  static std::mutex lock;
  static std::set<std::string> said;
  {
    std::lock_guard guard(lock);
    // insert gives false for a name already in the set.
    if (!said.insert(adapter_name).second)
      return;
  }
  PrintLine(std::string("lorvane-cli: adapter ") + adapter_name + " (" + adapter_address +
                "): answers sent by broadcast cannot be received on this adapter (this system "
                "does not let the program tie a socket to it; Linux 5.7 or later does); "
                "answers sent to its address still arrive",
            true);
}

}  // namespace

void InstallAdapterNotices() {
  unsi_set_unicast_only_handler(say_unicast_only);
}

int Report(const Outcome& outcome) {
  if (!outcome.message.empty())
    PrintLine(outcome.message, outcome.to_stderr);
  return outcome.exit_code;
}

}  // namespace lorvane::cli
