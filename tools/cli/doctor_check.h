// What `doctor` concludes from what it measured: cameras outside their adapter's
// subnet and a free address to give them, addresses answered by two cameras,
// reverse-path filtering and the receive buffer against the cameras seen.
// Pure: the measurements are handed in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lorvane::cli {

struct DoctorAdapter {
  std::string name;
  std::string address;
  std::string mask;
  std::string gateway;
  bool broadcast_replies = false;  // a socket tied to the interface could be made
  std::string broadcast_note;      // why not, when not
  int search_status = 0;           // the search's entry-point status
  int enquiries = 0;
  int answers = 0;
  int rp_filter = -1;  // effective mode: 0 off, 1 strict, 2 loose; -1 unknown
};

struct DoctorCamera {
  std::string mac;
  std::string ip;
  std::string nic;  // address of the adapter it answered on
  std::string mask;
};

struct DoctorFinding {
  std::string kind;     // "wrong subnet", "duplicate address", "rp_filter", "receive buffer", ...
  std::string adapter;  // interface name, or empty
  std::string text;
  std::string mac;         // the camera concerned, or empty
  std::string suggestion;  // a free address for a wrong-subnet camera, or empty
};

// Is address inside the subnet of network_address/mask (dotted texts)?
bool InSubnet(const std::string& address, const std::string& network_address,
              const std::string& mask);

// Host addresses of the adapter's subnet in order, leaving out the adapter, its
// gateway and every address in used; at most limit of them. is_free, when given,
// is asked about each candidate (a ping) and those it refuses are left out too.
std::vector<std::string> FreeAddresses(const DoctorAdapter& adapter,
                                       const std::vector<std::string>& used, std::size_t limit,
                                       const std::function<bool(const std::string&)>& is_free = {});

// The effective reverse-path mode of an interface: the larger of "all" and its own.
int EffectiveRpFilter(int all, int interface);

// Room in a receive buffer of granted bytes (as the system reports it) for replies.
std::size_t ReplyRoom(std::size_t granted_bytes);
inline constexpr std::size_t kBytesPerReply = 1280;  // a reply and the system's bookkeeping

struct DoctorInput {
  std::vector<DoctorAdapter> adapters;
  std::vector<DoctorCamera> cameras;
  std::size_t granted_receive_buffer = 0;           // what a search socket gets
  long long rmem_max = -1;                          // net.core.rmem_max; -1 unknown
  std::function<bool(const std::string&)> is_free;  // the ping probe, or empty
  std::vector<std::string> neighbours;              // addresses the system has seen answer (ARP)
};

std::vector<DoctorFinding> Diagnose(const DoctorInput& input);

}  // namespace lorvane::cli
