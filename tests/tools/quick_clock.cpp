// Linked with lorvane-cli's own objects into the tests' build of it: before main runs, its
// live search is set to run kQuickClockRate times faster.
#include "discovery/search_time.h"
#include "tests/tools/cli_process.h"

namespace {

[[maybe_unused]] const bool quick =
    (unsi::set_search_time_rate(lorvane::test::kQuickClockRate), true);

}  // namespace
