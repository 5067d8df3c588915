// The live search's clock: the seconds it stamps on replies and compares for expiry, and the
// real length of its periods (enquiry, expiry checks). The program runs it at the real pace.
// A test may run it a whole number of times faster before it starts a search: the periods
// keep the program's values and simply pass that many times sooner. Nothing the shipped
// programs read sets the pace; only a test calls set_search_time_rate.
#pragma once

#include <cstdint>

namespace unsi {

// rate >= 1; from now on a second of the search lasts 1/rate of a real one.
void set_search_time_rate(int rate);
int search_time_rate();

// Seconds since 1970 on the search's clock: the system clock at the real pace; when faster,
// the time since the pace was set passes rate times faster.
std::int64_t search_clock_seconds();

// A period of the search, given in the program's milliseconds, in real milliseconds (at least 1).
int search_period_ms(int milliseconds);

}  // namespace unsi
