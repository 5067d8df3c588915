// Conversions between the framework's internal values and the fixed-layout records
// of the entry points, and the mapping of result codes to entry-point statuses.
#pragma once

#include "discovery/adapter_info.h"
#include "discovery/device_info.h"
#include "discovery/network_setting.h"
#include "discovery/search_counters.h"
#include "discovery/unsi_entry.h"

namespace unsi {

// 0 -> UNSI_OK; 10003 -> UNSI_BIND_FAILED; refusals -> UNSI_REFUSED; time-outs ->
// UNSI_TIMEOUT; 10305 -> UNSI_BAD_REQUEST; any other code (10001, no usable answer,
// unknown) -> UNSI_NO_USABLE_ANSWER.
int status_of(int result);

// Family 2 is IPv6, every other value IPv4.
ip_address from_entry(const unsi_address& address);
unsi_address to_entry(const ip_address& address);

// Copies only what the flags and the IPv6 byte say is present; texts stop at their
// NUL or at their field's end, and at most five DNS texts (never more than the
// count) are taken.
network_setting from_entry(const unsi_network_setting& setting);

// Fills device (cleared first); texts are cut to 127 or 255 characters.
void to_entry(const device_info& info, unsi_device& device);

// Fills out (cleared first); the interface name is cut to 63 characters.
void to_entry(const adapter_counters& counts, unsi_adapter_counters& out);
void to_entry(const adapter_info& adapter, unsi_adapter& out);

}  // namespace unsi
