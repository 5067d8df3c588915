// Conversions between the framework's internal values and the fixed-layout records
// of the entry points, and the mapping of result codes to entry-point statuses.
#pragma once

#include "discovery/device_info.h"
#include "discovery/network_setting.h"
#include "discovery/unsi_entry.h"

namespace unsi {

// 0 -> 0; 10003 -> 446; refusals -> 447; time-outs -> 409; 10305 -> 400; any other
// code (10001, no usable answer, unknown) -> 407.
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

}  // namespace unsi
