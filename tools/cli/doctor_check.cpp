/*
 * Turns the measurements of a doctor run into a list of findings. Diagnose passes the same input
 * to four checks in a fixed order, and each appends to one shared list, so findings come out
 * grouped by check. Addresses arrive as dotted texts and become host-order numbers for masking and
 * counting. For a camera outside its adapter's subnet, FreeAddresses walks that subnet for an
 * unused address, and is_free, if set, is the one step that can take noticeable time.
 */
#include "tools/cli/doctor_check.h"

#include <arpa/inet.h>

#include <algorithm>
#include <map>

#include "app/inet_address.h"
#include "discovery/unsi_entry.h"

namespace lorvane::cli {
namespace {

std::uint32_t host_value(const std::string& text) {
  return ntohl(InetAddr(text));
}

std::string text_of(std::uint32_t host_order) {
  return InetNtoa(htonl(host_order));
}

// The result points into input.adapters and is valid only while that vector is unchanged. It is
// null when no adapter has the address: wrong_subnets then skips the camera, while duplicates
// leaves the adapter name empty.
const DoctorAdapter* adapter_of(const DoctorInput& input, const std::string& nic) {
  for (const auto& adapter : input.adapters) {
    if (adapter.address == nic)
      return &adapter;
  }
  return nullptr;
}

void wrong_subnets(const DoctorInput& input, std::vector<DoctorFinding>& findings) {
  // Holds every camera's address before the first suggestion is made, so that none is given an
  // address a later camera already has.
  std::vector<std::string> used = input.neighbours;
  for (const auto& camera : input.cameras)
    used.push_back(camera.ip);
  for (const auto& camera : input.cameras) {
    const DoctorAdapter* adapter = adapter_of(input, camera.nic);
    // The test uses the adapter's mask, not the one the camera reports.
    if (adapter == nullptr || InSubnet(camera.ip, adapter->address, adapter->mask))
      continue;
    DoctorFinding finding{"wrong subnet", adapter->name,
                          "camera " + camera.mac + " answers as " + camera.ip +
                              ", outside the subnet of " + adapter->address + "/" + adapter->mask,
                          camera.mac, ""};
    const auto free = FreeAddresses(*adapter, used, 1, input.is_free);
    if (!free.empty()) {
      finding.suggestion = free.front();
      finding.text += "; give it " + free.front() + (input.is_free ? " (no ping answer)" : "") +
                      " with mask " + adapter->mask;
      used.push_back(free.front());
    } else {
      finding.text += "; no free address found in that subnet";
    }
    findings.push_back(std::move(finding));
  }
}

void duplicates(const DoctorInput& input, std::vector<DoctorFinding>& findings) {
  std::map<std::string, std::vector<const DoctorCamera*>> by_address;
  for (const auto& camera : input.cameras) {
    auto& list = by_address[camera.ip];
    // A camera heard through two adapters is in the input twice under one MAC; counting it once
    // keeps it from conflicting with itself.
    if (std::none_of(list.begin(), list.end(),
                     [&](const DoctorCamera* c) { return c->mac == camera.mac; }))
      list.push_back(&camera);
  }
  for (const auto& [address, list] : by_address) {
    if (list.size() < 2 || address == "0.0.0.0")
      continue;
    std::string macs;
    for (const auto* camera : list)
      macs += (macs.empty() ? "" : ", ") + camera->mac;
    const DoctorAdapter* adapter = adapter_of(input, list.front()->nic);
    findings.push_back(
        {"duplicate address", adapter ? adapter->name : "",
         std::to_string(list.size()) + " cameras answer with " + address + ": " + macs, "", ""});
  }
}

void adapter_checks(const DoctorInput& input, std::vector<DoctorFinding>& findings) {
  for (const auto& adapter : input.adapters) {
    if (!adapter.broadcast_replies)
      findings.push_back({"broadcast replies", adapter.name,
                          "broadcast replies cannot be received on " + adapter.name + ": " +
                              adapter.broadcast_note,
                          "", ""});
    if (adapter.search_status != UNSI_OK)
      findings.push_back({"search", adapter.name,
                          "the search through " + adapter.address + " ended with status " +
                              std::to_string(adapter.search_status),
                          "", ""});
    // Only strict mode gives a finding; off (0), loose (2) and unknown (-1) pass silently.
    if (adapter.rp_filter == 1)
      findings.push_back({"rp_filter", adapter.name,
                          "reverse-path filtering is strict on " + adapter.name +
                              " (rp_filter=1): replies from cameras in foreign subnets are "
                              "dropped; set net.ipv4.conf." +
                              adapter.name + ".rp_filter=2 (and conf.all to 0 or 2)",
                          "", ""});
  }
}

void receive_buffer(const DoctorInput& input, std::vector<DoctorFinding>& findings) {
  if (input.granted_receive_buffer == 0)
    return;
  // With 128000 bytes granted there is room for 100 replies: 50 answers on the busiest adapter
  // give no finding, 51 do, as 102 exceeds 100.
  const std::size_t room = ReplyRoom(input.granted_receive_buffer);
  std::size_t most = 0;
  for (const auto& adapter : input.adapters)
    most = std::max(most, static_cast<std::size_t>(std::max(adapter.answers, 0)));
  // Half the room: replies of a burst arrive faster than they are read at times.
  if (most * 2 > room)
    findings.push_back({"receive buffer", "",
                        std::to_string(most) +
                            " cameras answered on one adapter; the receive "
                            "buffer holds about " +
                            std::to_string(room) +
                            " replies (net.core.rmem_max=" + std::to_string(input.rmem_max) +
                            "): raise net.core.rmem_max so that none are lost",
                        "", ""});
}

}  // namespace

bool InSubnet(const std::string& address, const std::string& network_address,
              const std::string& mask) {
  const std::uint32_t m = host_value(mask);
  return (host_value(address) & m) == (host_value(network_address) & m);
}

std::vector<std::string> FreeAddresses(const DoctorAdapter& adapter,
                                       const std::vector<std::string>& used, std::size_t limit,
                                       const std::function<bool(const std::string&)>& is_free) {
  std::vector<std::string> out;
  const std::uint32_t mask = host_value(adapter.mask);
  const std::uint32_t self = host_value(adapter.address);
  // A mask of all zeros or all ones leaves no usable range of hosts to choose from.
  if (mask == 0 || mask == 0xffffffffU || adapter.address == "0.0.0.0")
    return out;
  const std::uint32_t network = self & mask;
  const std::uint32_t last = network | ~mask;
  // Probes are slow (a second each): a few per camera at most.
  int probes_left = 8;
  for (std::uint32_t value = network + 1; value < last && out.size() < limit; ++value) {
    const std::string text = text_of(value);
    if (value == self || text == adapter.gateway ||
        std::find(used.begin(), used.end(), text) != used.end())
      continue;
    const std::string last_piece = text.substr(text.rfind('.') + 1);
    if (last_piece == "0" || last_piece == "255")
      continue;
    if (is_free) {
      // Eight candidates are probed; the ninth ends the walk with whatever was found. The count
      // starts anew with each call, and candidates ruled out above cost nothing.
      if (probes_left-- == 0)
        break;
      if (!is_free(text))
        continue;
    }
    out.push_back(text);
  }
  return out;
}

// An unknown value (-1) gives way to a known one, and the result is -1 only if both are unknown.
// With all at 1 and the interface at 0, the mode is 1.
int EffectiveRpFilter(int all, int interface) {
  return std::max(all, interface);
}

std::size_t ReplyRoom(std::size_t granted_bytes) {
  return granted_bytes / kBytesPerReply;
}

std::vector<DoctorFinding> Diagnose(const DoctorInput& input) {
  std::vector<DoctorFinding> findings;
  adapter_checks(input, findings);
  wrong_subnets(input, findings);
  duplicates(input, findings);
  // The order of these four calls is the order in which the user reads the findings.
  receive_buffer(input, findings);
  return findings;
}

}  // namespace lorvane::cli
