// How often the live search sends its enquiry on every adapter, in milliseconds. Read by the
// search's receive thread and by lorvane-cli's watch, which prints its counts once a cycle.
#pragma once

namespace comlib {

inline constexpr int enquiry_period_ms = 5000;

}  // namespace comlib
