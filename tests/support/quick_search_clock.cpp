#include "tests/support/quick_search_clock.h"

#include "discovery/search_time.h"

namespace {

[[maybe_unused]] const bool quick =
    (unsi::set_search_time_rate(lorvane::test::kQuickClockRate), true);

}  // namespace
