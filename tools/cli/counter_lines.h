// The engine's counts as lorvane-cli prints them: `watch --stats` writes one line per
// adapter and cycle on standard error, doctor shows the one-shot search's counts.
#pragma once

#include <cstdint>
#include <string>

#include "discovery/unsi_entry.h"

namespace lorvane::cli {

// One adapter's counts after `cycles` enquiry rounds, for standard error:
//   stats cycle=3 adapter=eth0 address=10.0.0.1 open=yes enquiries_sent=3
//         datagrams_received=75 replies_read=75 malformed=0 dropped=0
// (one line), or with json the same keys as one JSON object with "event":"stats".
std::string StatsLine(bool json, std::uint64_t cycles, const unsi_adapter_counters& counts);

}  // namespace lorvane::cli
