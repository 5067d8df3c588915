// doctor: measures each adapter (can it receive broadcast replies, what a short
// search hears, reverse-path filtering), then lets Diagnose tell what is wrong.
// Sends one enquiry per adapter, and pings only with --ping-check.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/home_page.h"
#include "app/text_utils.h"
#include "discovery/unsi_entry.h"
#include "tools/cli/camera_search.h"
#include "tools/cli/command.h"
#include "tools/cli/doctor_check.h"
#include "tools/cli/line_output.h"
#include "tools/cli/row_format.h"
#include "tools/cli/text_table.h"

namespace lorvane::cli {
namespace {

// Settings of one run. proc_sys and proc_net have no command-line option; fixed paths such as
// /net/core/rmem_max are appended to them, so they carry no trailing slash.
struct DoctorOptions {
  unsi_address nic{UNSI_FAMILY_IPV4, {}};  // 0.0.0.0: every adapter
  int timeout_seconds = 2;                 // the short search on each adapter
  bool ping_check = false;                 // probe suggested addresses with a ping
  std::string format = "table";            // table or json
  std::string proc_sys = "/proc/sys";      // where the system's settings are read
  std::string proc_net = "/proc/net";      // and its neighbour table
};

// Reads the number at the start of a one-value settings file. -1 stands for a file that cannot be
// opened or does not begin with a number, so a file that really holds -1 looks the same.
long long read_number(const std::string& path) {
  std::ifstream in(path);
  long long value = -1;
  // A failed conversion stores 0 in value, so -1 has to be returned explicitly; otherwise
  // unreadable text would pass for a setting of 0.
  if (!(in >> value))
    return -1;
  return value;
}

// The name becomes one directory of a path under conf/, and a slash or a dot entry would lead
// read_number to another file. Dots inside a name are accepted, so eth0.100 passes while .. does
// not.
bool safe_interface_name(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// The search sockets are tied to their interface; without that they are bound to
// the adapter's address and see no broadcast reply. Tried the engine's way on a
// socket that sends nothing.
void probe_broadcast(DoctorAdapter& adapter) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    adapter.broadcast_note = std::string("no UDP socket: ") + std::strerror(errno);
    return;
  }
  if (unsi_tie_to_adapter(fd, adapter.name.c_str()) == 0) {
    adapter.broadcast_replies = true;
  } else {
    // errno belongs to the failed tie and is read before close, which may overwrite it.
    adapter.broadcast_note = std::string("a socket cannot be tied to the interface (") +
                             std::strerror(errno) + "); run with CAP_NET_RAW";
  }
  ::close(fd);
}

// The receive buffer a search socket gets, as the system reports it.
std::size_t granted_receive_buffer() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return 0;
  unsi_request_search_receive_buffer(fd);
  int granted = 0;
  socklen_t length = sizeof granted;
  // The size is read back because the kernel may grant less than was asked. Linux also doubles a
  // requested size for its own bookkeeping, so a request of 100000 within the limit reads back as
  // 200000. A result of 0 means that nothing could be measured.
  if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &granted, &length) != 0)
    granted = 0;
  ::close(fd);
  return static_cast<std::size_t>(granted);
}

// Addresses with a complete entry in the neighbour table: something answered there.
std::vector<std::string> arp_neighbours(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string address, type, flags;
    // A row starts with address, hardware type and flags. Flags of 0x0 mark an incomplete entry,
    // while 0x2, for instance, is kept. Rows with fewer than three fields are skipped, and a table
    // that cannot be opened gives an empty list.
    if (fields >> address >> type >> flags && flags != "0x0")
      out.push_back(address);
  }
  return out;
}

// A negative mode means the setting is not known. Only the table turns it into a question mark;
// json_report writes the number as it is.
std::string rp_filter_text(int mode) {
  return mode < 0 ? "?" : std::to_string(mode);
}

struct SearchCounts {
  std::uint64_t received = 0;
  std::uint64_t read = 0;
  std::uint64_t malformed = 0;
  std::uint64_t dropped = 0;
};

// The local adapters; false when the system's list cannot be read. A list that
// has grown past the room given is read again (at most three more times).
bool local_adapters(std::vector<unsi_adapter>& adapters) {
  adapters.assign(16, unsi_adapter{});
  int total = unsi_get_adapters(adapters.data(), static_cast<int>(adapters.size()));
  // The call returns how many adapters there are, even when that exceeds the room offered. With 20
  // adapters and room for 16, the next round offers 36, the spare 16 covering adapters that appear
  // in between. A negative total ends the loop at once.
  for (int round = 0; round < 3 && total > static_cast<int>(adapters.size()); ++round) {
    adapters.assign(static_cast<std::size_t>(total) + 16, unsi_adapter{});
    total = unsi_get_adapters(adapters.data(), static_cast<int>(adapters.size()));
  }
  // This test must come before the cast below, where a negative total would become a huge size.
  if (total < 0)
    return false;
  // The list may still have outgrown the room after the last round, so the smaller number is kept;
  // a larger resize would add blank adapters.
  adapters.resize(std::min(static_cast<std::size_t>(total), adapters.size()));
  return true;
}

// What the adapters showed: Diagnose's input and, per adapter, the counts the report adds.
struct Measurements {
  // The lists run in step: entry i of search_counts and of cameras_per_adapter belongs to
  // input.adapters[i]. Both reports index them that way, so a measured adapter must add exactly
  // one entry to each.
  DoctorInput input;
  std::vector<SearchCounts> search_counts;
  std::vector<int> cameras_per_adapter;
};

// Measures one adapter: its settings, whether it receives broadcast replies, and a short
// search on it.
void measure_adapter(const unsi_adapter& info, const DoctorOptions& options, long long all_rp,
                     Measurements& m) {
  const std::string address = MakeAddressText(info.address);
  const std::string name = info.name;
  DoctorAdapter adapter;
  adapter.name = name;
  adapter.address = address;
  adapter.mask = MakeAddressText(info.subnet_mask);
  adapter.gateway = MakeAddressText(info.gateway);
  probe_broadcast(adapter);
  if (safe_interface_name(name))
    adapter.rp_filter = EffectiveRpFilter(
        static_cast<int>(all_rp),
        static_cast<int>(read_number(options.proc_sys + "/net/ipv4/conf/" + name + "/rp_filter")));

  std::vector<unsi_adapter_counters> counts;
  const SearchResult search = SearchCameras(info.address, options.timeout_seconds, &counts);
  // A failed search does not end the measurement: its status is stored in the input for Diagnose,
  // and the adapter still gets its row.
  adapter.search_status = search.status;
  // What the engine counted on this adapter's socket (one, as the search was
  // given this adapter's address).
  SearchCounts searched;
  for (const auto& c : counts) {
    searched.received += c.datagrams_received;
    searched.read += c.replies_read;
    searched.malformed += c.malformed;
    searched.dropped += c.dropped;
    adapter.enquiries += static_cast<int>(c.enquiries_sent);
  }
  m.search_counts.push_back(searched);
  // answers counts the records the search returned, while macs counts different cameras: three
  // records under two MAC addresses give 3 answers and 2 cameras.
  adapter.answers = static_cast<int>(search.cameras.size());
  std::set<std::string> macs;
  for (const auto& camera : search.cameras) {
    // The set covers this adapter alone, so a camera heard on two adapters enters input.cameras
    // twice, each time with the address of the adapter that heard it.
    if (!macs.insert(camera.GetMacText()).second)
      continue;
    m.input.cameras.push_back({camera.GetMacText(), MakeAddressText(camera.GetAddress()), address,
                               MakeAddressText(camera.GetSubnetMask())});
  }
  m.cameras_per_adapter.push_back(static_cast<int>(macs.size()));
  m.input.adapters.push_back(std::move(adapter));
}

std::string json_report(const Measurements& m, const std::vector<DoctorFinding>& findings) {
  const DoctorInput& input = m.input;
  // The ordered form keeps the keys in the order they are added, where a plain json object would
  // sort them by name.
  nlohmann::ordered_json j;
  j["adapters"] = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < input.adapters.size(); ++i) {
    const auto& a = input.adapters[i];
    j["adapters"].push_back({{"name", a.name},
                             {"address", a.address},
                             {"mask", a.mask},
                             {"broadcast_replies", a.broadcast_replies},
                             {"enquiries_sent", a.enquiries},
                             {"datagrams_received", m.search_counts[i].received},
                             {"replies_read", m.search_counts[i].read},
                             {"malformed", m.search_counts[i].malformed},
                             {"dropped", m.search_counts[i].dropped},
                             {"answers", a.answers},
                             {"cameras", m.cameras_per_adapter[i]},
                             {"rp_filter", a.rp_filter}});
  }
  j["rmem_max"] = input.rmem_max;
  j["receive_buffer"] = input.granted_receive_buffer;
  j["findings"] = nlohmann::ordered_json::array();
  for (const auto& f : findings) {
    nlohmann::ordered_json item{{"kind", f.kind}, {"adapter", f.adapter}, {"text", f.text}};
    // A finding without a MAC or a suggestion leaves the key out instead of writing an empty text.
    if (!f.mac.empty())
      item["mac"] = f.mac;
    if (!f.suggestion.empty())
      item["suggestion"] = f.suggestion;
    j["findings"].push_back(std::move(item));
  }
  return JsonText(j, 2) + "\n";
}

std::string table_report(const Measurements& m, const std::vector<DoctorFinding>& findings) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < m.input.adapters.size(); ++i) {
    const auto& a = m.input.adapters[i];
    const SearchCounts& c = m.search_counts[i];
    // The cells must follow the order of the twelve headings below.
    rows.push_back({a.name, a.address, a.mask, a.broadcast_replies ? "yes" : "no",
                    std::to_string(a.enquiries), std::to_string(c.received), std::to_string(c.read),
                    std::to_string(c.malformed), std::to_string(c.dropped),
                    std::to_string(a.answers), std::to_string(m.cameras_per_adapter[i]),
                    rp_filter_text(a.rp_filter)});
  }
  std::string text = FormatTextTable(
      {"adapter", "address", "mask", "broadcast replies", "enquiries sent", "received",
       "replies read", "malformed", "dropped", "answers", "cameras", "rp_filter"},
      rows);
  text += "\n";
  if (findings.empty()) {
    text += "No problem found.\n";
  } else {
    std::vector<std::vector<std::string>> lines;
    for (const auto& f : findings)
      lines.push_back({f.kind, f.adapter, f.text});
    text += FormatTextTable({"finding", "adapter", "details"}, lines);
  }
  return text;
}

// Findings do not change the exit code: a run that found problems still ends with EXIT_DONE. An
// unreadable adapter list or output that cannot be written gives EXIT_OTHER_STATUS.
int run_doctor(const DoctorOptions& options) {
  std::vector<unsi_adapter> adapters;
  if (!local_adapters(adapters)) {
    PrintLine("lorvane-cli doctor: the adapter list cannot be read", true);
    return EXIT_OTHER_STATUS;
  }
  const std::string wanted = MakeAddressText(options.nic);

  Measurements m;
  const long long all_rp = read_number(options.proc_sys + "/net/ipv4/conf/all/rp_filter");
  for (const auto& info : adapters) {
    const std::string address = MakeAddressText(info.address);
    // An adapter without an address is left out. Addresses are compared as text, and the all-zero
    // one in wanted lets the others through. If wanted matches none, the report has no adapter
    // rows.
    if (address == "0.0.0.0" || (wanted != "0.0.0.0" && address != wanted))
      continue;
    measure_adapter(info, options, all_rp, m);
  }
  m.input.rmem_max = read_number(options.proc_sys + "/net/core/rmem_max");
  m.input.granted_receive_buffer = granted_receive_buffer();
  m.input.neighbours = arp_neighbours(options.proc_net + "/arp");
  if (options.ping_check)
    m.input.is_free = PingAddressFree;
  const std::vector<DoctorFinding> findings = Diagnose(m.input);

  const std::string text =
      options.format == "json" ? json_report(m, findings) : table_report(m, findings);
  return PrintText(text) ? EXIT_DONE : EXIT_OTHER_STATUS;
}

}  // namespace

Command AddDoctor(CLI::App& app) {
  struct Arguments {
    DoctorOptions options;
    std::string nic;
  };
  // The parser holds references into these arguments and writes to them after AddDoctor has
  // returned. The run function shares ownership, which keeps them alive.
  auto a = std::make_shared<Arguments>();
  DoctorOptions& d = a->options;
  CLI::App* doctor = app.add_subcommand("doctor", "Why cameras may be missing: adapter by adapter");
  doctor->add_option("--nic", a->nic, "IPv4 address of the adapter to look at (default: all)")
      ->type_name("ADDR");
  doctor->add_option("--timeout", d.timeout_seconds, "Seconds of the search on each adapter")
      ->capture_default_str()
      ->check(CLI::Range(1, 60));
  doctor->add_flag("--ping-check", d.ping_check,
                   "Probe the free addresses suggested for wrong-subnet cameras with a ping");
  doctor->add_option("--format", d.format, "Output form")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "json"}));
  return {doctor, [a] {
            a->options.nic = NicOf(a->nic);
            return run_doctor(a->options);
          }};
}

}  // namespace lorvane::cli
