/*
 * Holds one process-wide handler in an atomic pointer, so it can be replaced while other threads
 * report.
 */
#include "discovery/notices.h"

#include <atomic>

namespace unsi {
namespace {

std::atomic<unicast_only_handler> unicast_only{nullptr};

}  // namespace

unicast_only_handler set_unicast_only_handler(unicast_only_handler handler) {
  return unicast_only.exchange(handler);
}

void report_unicast_only(const char* adapter_name, const char* adapter_address) {
  // Loaded once, so the pointer tested is the pointer called.
  const unicast_only_handler handler = unicast_only.load();
  if (handler != nullptr) {
    handler(adapter_name, adapter_address);
  }
}

}  // namespace unsi
