/*
 * Builds the adapter list from a single getifaddrs snapshot and completes it from sysfs, the route
 * table and DHCP lease files. Link-layer entries decide which interfaces are listed, then IPv4
 * entries supply address and mask. The lease search runs last because it accepts a lease only if
 * it names the address already found. Only a failing getifaddrs is reported as an error; a missing
 * file or lease leaves the defaults in place.
 */
#include "platform/net/adapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/adapters_dhcp.h"

namespace platform_net {
namespace {

// Reads the whole file as bytes; an empty file still counts as read. If asked for, written
// receives the modification time in seconds, or 0 when stat fails. When the file cannot be opened,
// text and written stay as they were.
bool read_file(const std::string& path, std::string& text, std::int64_t* written = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  if (written != nullptr) {
    struct stat info {};
    *written = ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime) : 0;
  }
  return true;
}

std::string ipv4_text(const sockaddr* address) {
  if (address == nullptr || address->sa_family != AF_INET) {
    return "0.0.0.0";
  }
  sockaddr_in in{};
  std::memcpy(&in, address, sizeof in);
  char text[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, &in.sin_addr, text, sizeof text) == nullptr) {
    return "0.0.0.0";
  }
  return text;
}

// getifaddrs names an IPv4 entry by its address label, which is the interface name
// or the name followed by ":" and a suffix.
bool label_belongs_to(const char* label, const std::string& name) {
  const std::string text = label != nullptr ? label : "";
  // For "eth0" this takes "eth0" and "eth0:1" but not "eth01", where the character after the name
  // is not a colon.
  return text == name || (text.size() > name.size() && text.compare(0, name.size(), name) == 0 &&
                          text[name.size()] == ':');
}

// Tries the driver name from the device's symlink, then the DEVTYPE line of uevent, and falls back
// to the interface name, so the result is empty only if the name is.
std::string describe(const std::string& name) {
  std::error_code error;
  const std::filesystem::path driver = "/sys/class/net/" + name + "/device/driver";
  // The error_code form keeps an interface without a device link, such as a virtual one, from
  // raising an exception.
  const std::filesystem::path target = std::filesystem::read_symlink(driver, error);
  if (!error && !target.filename().empty()) {
    return target.filename().string();
  }
  std::string uevent;
  if (read_file("/sys/class/net/" + name + "/uevent", uevent)) {
    std::istringstream lines(uevent);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("DEVTYPE=", 0) == 0) {
        return line.substr(8);
      }
    }
  }
  return name;
}

// Searches the three places in turn and stops at the first networkd or NetworkManager file whose
// lease matches the adapter's current address, which rules out files left from an earlier lease.
// The lease argument may be overwritten even when the result is false, so it is meaningful only
// after true.
bool find_lease(const adapter& entry, const lease_places& places, dhcp_lease& lease) {
  std::string text;
  std::int64_t written = 0;
  // systemd-networkd keeps one file per interface index.
  if (read_file(places.networkd_dir + "/" + std::to_string(entry.index), text, &written) &&
      parse_keyvalue_lease(text, written, lease) && lease.address == entry.address) {
    return true;
  }
  std::error_code error;
  // NetworkManager's internal client: internal-<connection>-<interface>.lease.
  const std::string nm_suffix = "-" + entry.name + ".lease";
  // With an error_code, a directory that cannot be opened gives an end iterator and the loop body
  // is skipped.
  for (const auto& file : std::filesystem::directory_iterator(places.network_manager_dir, error)) {
    const std::string file_name = file.path().filename().string();
    // The length test keeps the subtraction from wrapping below zero. For "eth0" the suffix is
    // "-eth0.lease", which "internal-abc-eth0.lease" ends with.
    if (file_name.rfind("internal-", 0) != 0 || file_name.size() <= nm_suffix.size() ||
        file_name.compare(file_name.size() - nm_suffix.size(), nm_suffix.size(), nm_suffix) != 0) {
      continue;
    }
    if (read_file(file.path().string(), text, &written) &&
        parse_keyvalue_lease(text, written, lease) && lease.address == entry.address) {
      return true;
    }
  }
  bool found = false;
  for (const auto& file : std::filesystem::directory_iterator(places.dhclient_dir, error)) {
    const std::string file_name = file.path().filename().string();
    if (file_name.size() < 7 || file_name.compare(file_name.size() - 7, 7, ".leases") != 0) {
      continue;
    }
    dhcp_lease candidate;
    // Several files may hold a matching lease; the one that expires last wins. The found flag
    // matters because lease may still carry values from a rejected file above, which must not take
    // part in the comparison.
    if (read_file(file.path().string(), text) &&
        parse_dhclient_leases(text, entry.name, entry.address, candidate) &&
        (!found || candidate.expires > lease.expires)) {
      lease = candidate;
      found = true;
    }
  }
  return found;
}

}  // namespace

int get_adapters(std::vector<adapter>& adapters, const lease_places& places) {
  // Cleared before the first possible failure, so a return of -1 leaves an empty list rather than
  // old entries.
  adapters.clear();
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    return -1;
  }
  // Link-layer entries first: they decide which interfaces are adapters, in index order.
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
        entry->ifa_name == nullptr || (entry->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    sockaddr_ll link{};
    std::memcpy(&link, entry->ifa_addr, sizeof link);
    if (link.sll_halen != 6 || link.sll_hatype == ARPHRD_LOOPBACK) {
      continue;
    }
    // An all-zero hardware address is no hardware address: the kernel gives it to
    // placeholder devices such as the fallback devices of tunnel drivers.
    if (std::all_of(link.sll_addr, link.sll_addr + 6, [](unsigned char b) { return b == 0; })) {
      continue;
    }
    adapter item;
    item.name = entry->ifa_name;
    item.index = static_cast<std::uint32_t>(link.sll_ifindex);
    std::memcpy(item.mac, link.sll_addr, 6);
    adapters.push_back(item);
  }
  // Sorting by index gives the promised interface order without relying on the order of the
  // getifaddrs list.
  std::stable_sort(adapters.begin(), adapters.end(),
                   [](const adapter& a, const adapter& b) { return a.index < b.index; });
  for (adapter& item : adapters) {
    // The first matching IPv4 entry is taken and further addresses are ignored. This pass still
    // reads the list, so it must come before freeifaddrs.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
      if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
          label_belongs_to(entry->ifa_name, item.name)) {
        item.address = ipv4_text(entry->ifa_addr);
        item.mask = ipv4_text(entry->ifa_netmask);
        break;
      }
    }
  }
  ::freeifaddrs(list);

  std::string routes;
  // The route table is read once and shared by all adapters, so their gateways come from the same
  // text.
  const bool have_routes = read_file(places.route_file, routes);
  for (adapter& item : adapters) {
    item.description = describe(item.name);
    if (have_routes) {
      item.gateway = default_gateway(routes, item.name);
    }
    dhcp_lease lease;
    // Without an address there is nothing to match a lease against, so the files are not searched.
    if (item.address != "0.0.0.0" && find_lease(item, places, lease)) {
      item.dhcp_enabled = true;
      item.dhcp_server = lease.server;
      item.lease_obtained = lease.obtained;
      item.lease_expires = lease.expires;
    }
  }
  return static_cast<int>(adapters.size());
}

}  // namespace platform_net
