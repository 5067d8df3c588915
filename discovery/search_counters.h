// What a search did, adapter by adapter: the counts a user reads to tell a quiet
// network from a lossy one (lorvane-cli doctor and watch --stats show them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "discovery/ip_address.h"

namespace unsi {

struct adapter_counters {
  std::string name;    // interface name; empty for an address that no adapter has
  ip_address address;  // the adapter's address the search worked through
  bool open = false;   // its socket is open now (false once the adapter went or changed)
  std::uint64_t enquiries_sent = 0;      // enquiries the system took for sending
  std::uint64_t datagrams_received = 0;  // datagrams read off the socket
  std::uint64_t replies_read = 0;        // camera replies read (and reported on)
  std::uint64_t malformed = 0;           // datagrams refused: not a readable camera reply
  std::uint64_t dropped = 0;             // datagrams dropped because the queue was full
};

struct search_counters {
  std::uint64_t cycles = 0;  // enquiry rounds so far (the first one counts)
  // One entry per adapter (interface and address) the search has had a socket on,
  // in the order they were first opened; an adapter that comes back continues its
  // entry.
  std::vector<adapter_counters> adapters;
};

}  // namespace unsi
