// lorvane-cli as a program, run inside the lab's pc namespace against
// lorvane-camsim: what discover lists in each form, the exit codes and texts of
// set-network, the bytes a setting puts on the wire, reboot and set-time.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/support/netns_lab.h"
#include "tests/support/raw_client.h"
#include "tests/tools/cli_csv.h"
#include "tests/tools/cli_process.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

// Base64 of "admin:secret1".
constexpr const char* kIdPass = "YWRtaW46c2VjcmV0MQ==";
// Added to a simulator's options to set the login its cameras accept. The CLI gets the password
// separately, through LORVANE_PASSWORD or standard input, and kIdPass encodes the same pair, so a
// change here must be made in those places too.
const std::vector<std::string> kCredentials = {"--admin-user", "admin", "--admin-password",
                                               "secret1"};

// One camera as discover should list it. The fields stand in the order of the CSV columns and are
// filled by position, so a new field has to go in the same place in each initializer below.
struct Expected {
  std::string mac, ip;
  bool dhcp;
  int port;
  std::string model, serial, version, nic, mask, gateway;
  bool dns_auto;
  std::vector<std::string> dns;
};

// Runs the CLI as a new process for each call, inside the pc namespace, so nothing carries over
// between calls except what the simulated cameras remember and log.
class CliLab : public NetnsLab {
 protected:
  CliResult cli(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                const std::string& input = "") {
    return RunCli(lab().pc_namespace(), args, env, lab().scratch(), input);
  }

  // Returns the path of a new file for each call, so a second fleet in the same test does not
  // overwrite the first. The stream is a temporary that closes at the end of its statement, which
  // means the file is complete before a simulator is started on it.
  std::string write_cameras(const nlohmann::json& cameras) {
    const std::string path = lab().scratch() + "/cameras" + std::to_string(++files_) + ".json";
    std::ofstream(path) << nlohmann::json{{"cameras", cameras}}.dump();
    return path;
  }

 private:
  int files_ = 0;
};

// Adds a second adapter, so that the nic column and the --nic option have something to tell apart.
class CliTwoAdapterLab : public CliLab {
 protected:
  int adapters() const override { return 2; }
};

// Adapter 1: cameras from a file, one with a comma and quotes in its model name;
// adapter 2: three cameras made from options.
std::vector<Expected> start_discover_fleet(CliTwoAdapterLab& test, Lab& lab,
                                           std::vector<std::unique_ptr<Camsim>>& camsims,
                                           const std::string& file) {
  (void)test;
  // The simulators go into the caller's vector because they have to keep answering after this
  // helper returns, for as long as the test runs discover.
  camsims.push_back(lab.start_camsim(1, {"--cameras", file, "--quiet"}));
  camsims.push_back(lab.start_camsim(
      2, {"--count", "3", "--first-ip", "172.16.5.1", "--mac-prefix", "02-20-02", "--models",
          "LV-900", "--versions", "3.0.0", "--serial-prefix", "B", "--http-port", "10000", "--mask",
          "255.255.0.0", "--gateway", "172.16.0.1", "--quiet"}));
  std::vector<Expected> expected = {
      {"02-10-01-00-00-03",
       "10.77.1.20",
       false,
       80,
       "PLR-300",
       "SN-A3",
       "1.0.0",
       "10.77.1.1",
       "255.255.255.0",
       "10.77.1.1",
       true,
       {}},
  };
  for (int i = 1; i <= 3; ++i) {
    // The serial is the prefix B and a six-digit number, B000001 for the first camera. Both the
    // MAC and the serial are built by appending one digit, so this loop works for up to nine
    // cameras.
    expected.push_back({"02-20-02-00-00-0" + std::to_string(i),
                        "172.16.5." + std::to_string(i),
                        false,
                        10000,
                        "LV-900",
                        "B00000" + std::to_string(i),
                        "3.0.0",
                        "10.77.2.1",
                        "255.255.0.0",
                        "172.16.0.1",
                        true,
                        {}});
  }
  // DHCP for the address together with a typed DNS server: dns_auto is reported on its own and
  // does not follow from dhcp.
  expected.push_back({"02-10-01-00-00-02",
                      "192.168.0.9",
                      true,
                      8080,
                      "LV-200",
                      "SN-A2",
                      "2.1.1",
                      "10.77.1.1",
                      "255.255.0.0",
                      "192.168.0.254",
                      false,
                      {"8.8.8.8"}});
  // The comma and quotes in the model name test the escaping of JSON and CSV, and its single
  // spaces test that the table's columns can still be told apart.
  expected.push_back({"02-10-01-00-00-01",
                      "192.168.0.10",
                      false,
                      80,
                      "LV \"Pro\", outdoor",
                      "SN-A1",
                      "2.1.0",
                      "10.77.1.1",
                      "255.255.255.0",
                      "192.168.0.1",
                      false,
                      {"1.1.1.1", "9.9.9.9"}});
  return expected;
}

// The third camera leaves out dhcp, http_port and the DNS keys. The expected list shows what the
// simulator fills in: a fixed address, port 80 and automatic DNS with no servers.
nlohmann::json discover_cameras() {
  return nlohmann::json::array({
      {{"mac", "02-10-01-00-00-01"},
       {"ip", "192.168.0.10"},
       {"mask", "255.255.255.0"},
       {"gateway", "192.168.0.1"},
       {"dhcp", false},
       {"http_port", 80},
       {"model", "LV \"Pro\", outdoor"},
       {"serial", "SN-A1"},
       {"version", "2.1.0"},
       {"dns_auto", false},
       {"dns", {"1.1.1.1", "9.9.9.9"}}},
      {{"mac", "02-10-01-00-00-02"},
       {"ip", "192.168.0.9"},
       {"mask", "255.255.0.0"},
       {"gateway", "192.168.0.254"},
       {"dhcp", true},
       {"http_port", 8080},
       {"model", "LV-200"},
       {"serial", "SN-A2"},
       {"version", "2.1.1"},
       {"dns_auto", false},
       {"dns", {"8.8.8.8"}}},
      {{"mac", "02-10-01-00-00-03"},
       {"ip", "10.77.1.20"},
       {"mask", "255.255.255.0"},
       {"gateway", "10.77.1.1"},
       {"model", "PLR-300"},
       {"serial", "SN-A3"},
       {"version", "1.0.0"}},
  });
}

// No texts give an empty string, which is what the CSV dns column holds for a camera without
// servers. The separator is added once the result holds something, so the first text must not be
// empty.
std::string join(const std::vector<std::string>& texts, const char* separator) {
  std::string out;
  for (const auto& t : texts)
    out += (out.empty() ? "" : separator) + t;
  return out;
}

TEST_F(CliTwoAdapterLab, DiscoverListsEveryCameraInEachForm) {
  std::vector<std::unique_ptr<Camsim>> camsims;
  const auto expected =
      start_discover_fleet(*this, lab(), camsims, write_cameras(discover_cameras()));

  {
    SCOPED_TRACE("json");
    const auto r = cli({"discover", "--timeout", "2", "--format", "json"});
    ASSERT_EQ(0, r.exit_code) << r.err;
    const auto list = nlohmann::json::parse(r.out);
    // Must stop the test on a mismatch: list is const, and indexing a const json array beyond its
    // end is undefined behaviour. The same holds for the records and lines of the other forms.
    ASSERT_EQ(expected.size(), list.size()) << r.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Expected& e = expected[i];
      const nlohmann::json& j = list[i];
      SCOPED_TRACE(e.mac);
      // One key for each field of Expected, so a key added to the output fails here even though
      // the comparisons below would not notice it.
      EXPECT_EQ(12u, j.size());
      EXPECT_EQ(e.mac, j["mac"]);
      EXPECT_EQ(e.ip, j["ip"]);
      EXPECT_EQ(e.dhcp, j["dhcp"]);
      EXPECT_EQ(e.port, j["http_port"]);
      EXPECT_EQ(e.model, j["model"]);
      EXPECT_EQ(e.serial, j["serial"]);
      EXPECT_EQ(e.version, j["version"]);
      EXPECT_EQ(e.nic, j["nic"]);
      EXPECT_EQ(e.mask, j["mask"]);
      EXPECT_EQ(e.gateway, j["gateway"]);
      EXPECT_EQ(e.dns_auto, j["dns_auto"]);
      EXPECT_EQ(e.dns, j["dns"].get<std::vector<std::string>>());
    }
  }
  {
    SCOPED_TRACE("csv");
    const auto r = cli({"discover", "--timeout", "2", "--format", "csv"});
    ASSERT_EQ(0, r.exit_code) << r.err;
    const auto records = ParseCsv(r.out);
    ASSERT_EQ(expected.size() + 1, records.size()) << r.out;
    EXPECT_EQ("mac,ip,dhcp,http_port,model,serial,version,nic,mask,gateway,dns_auto,dns",
              join(records[0], ","));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Expected& e = expected[i];
      SCOPED_TRACE(e.mac);
      EXPECT_EQ(
          (std::vector<std::string>{e.mac, e.ip, e.dhcp ? "true" : "false", std::to_string(e.port),
                                    e.model, e.serial, e.version, e.nic, e.mask, e.gateway,
                                    e.dns_auto ? "true" : "false", join(e.dns, ";")}),
          records[i + 1]);
    }
  }
  {
    SCOPED_TRACE("table");
    const auto r = cli({"discover", "--timeout", "2"});
    ASSERT_EQ(0, r.exit_code) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(expected.size() + 1, lines.size()) << r.out;
    // Columns are at least two spaces apart. Splitting there keeps single spaces inside a cell, as
    // in "HTTP Port No." or the model name with the comma. It needs text in each cell, since an
    // empty one would melt into the gap beside it.
    const std::regex gap(" {2,}");
    auto cells = [&](const std::string& line) {
      return std::vector<std::string>(std::sregex_token_iterator(line.begin(), line.end(), gap, -1),
                                      std::sregex_token_iterator());
    };
    // The table, which is the form printed without --format, has eight columns and puts the
    // address before the MAC. Mask, gateway and DNS appear only in the other two forms.
    EXPECT_EQ((std::vector<std::string>{"Device address(IPv4)", "MAC address",
                                        "DHCP/Fixed IP(IPv4)", "HTTP Port No.", "Model",
                                        "Serial No.", "Version No.", "IP address of NIC"}),
              cells(lines[0]));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Expected& e = expected[i];
      SCOPED_TRACE(e.mac);
      EXPECT_EQ(
          (std::vector<std::string>{e.ip, e.mac, e.dhcp ? "DHCP" : "Fixed IP",
                                    std::to_string(e.port), e.model, e.serial, e.version, e.nic}),
          cells(lines[i + 1]));
      // Columns line up under their titles.
      EXPECT_EQ(lines[0].find("MAC address"), lines[i + 1].find(e.mac));
    }
  }
  {
    SCOPED_TRACE("one adapter");
    // The fleet has six cameras on two adapters; naming the second adapter's address leaves its
    // three.
    const auto r = cli({"discover", "--timeout", "1", "--nic", "10.77.2.1", "--format", "json"});
    ASSERT_EQ(0, r.exit_code) << r.err;
    const auto list = nlohmann::json::parse(r.out);
    ASSERT_EQ(3u, list.size());
    for (const auto& j : list)
      EXPECT_EQ("10.77.2.1", j["nic"]);
  }
}

TEST_F(CliLab, EveryCommandHasHelpAndUsageErrorsExitWithTwo) {
  const std::vector<std::string> commands = {"discover", "watch", "set-network", "reboot",
                                             "set-time", "plan",  "doctor"};
  // The program's help lists every command once, in this order.
  const auto top = cli({"--help"});
  EXPECT_EQ(0, top.exit_code);
  std::size_t at = 0;
  for (const auto& command : commands) {
    at = top.out.find("\n  " + command + " ", at);
    ASSERT_NE(std::string::npos, at) << command << " missing or out of order:\n" << top.out;
  }
  for (const auto& command : commands) {
    SCOPED_TRACE(command);
    const auto help = cli({command, "--help"});
    EXPECT_EQ(0, help.exit_code);
    EXPECT_NE(std::string::npos, help.out.find("lorvane-cli " + command)) << help.out;
    const auto wrong = cli({command, "--no-such-option"});
    EXPECT_EQ(2, wrong.exit_code);
  }
  EXPECT_EQ(2, cli({}).exit_code);
  EXPECT_EQ(2, cli({"discover", "--format", "xml"}).exit_code);
  EXPECT_EQ(2, cli({"watch", "--format", "csv"}).exit_code);
  EXPECT_EQ(2, cli({"reboot", "--mac", "02-50-01-00-00-01"}).exit_code);  // --user missing

  // A problem found after parsing is told under the name of the command that has it.
  const std::string hint = "\nRun with --help for more information.\n";
  const std::string bad_mac = "--mac: six two-digit hexadecimal numbers joined by \"-\": 02-50";
  const std::vector<std::pair<std::vector<std::string>, std::string>> problems = {
      {{"discover", "--nic", "10.77.1"}, "discover: --nic: not an IPv4 address: 10.77.1"},
      {{"watch", "--nic", "10.77.1"}, "watch: --nic: not an IPv4 address: 10.77.1"},
      {{"set-network", "--mac", "02-50", "--user", "admin", "--dhcp"}, "set-network: " + bad_mac},
      {{"reboot", "--mac", "02-50", "--user", "admin"}, "reboot: " + bad_mac},
      {{"set-time", "--mac", "02-50-01-00-00-01", "--time", "1999-12-31T23:59:59"},
       "set-time: --time: \"now\" or YYYY-MM-DDTHH:MM:SS (a local time from 2000 to 2099): "
       "1999-12-31T23:59:59"},
      {{"plan", "--user", "admin"}, "plan: give either --csv FILE or a rule (--from with --mask)"},
      {{"doctor", "--nic", "10.77.1"}, "doctor: --nic: not an IPv4 address: 10.77.1"},
  };
  for (const auto& [args, text] : problems) {
    SCOPED_TRACE(args[0]);
    const auto r = cli(args);
    EXPECT_EQ(2, r.exit_code);
    EXPECT_EQ("lorvane-cli " + text + hint, r.err);
  }
}

TEST_F(CliLab, SetNetworkExitCodesAndMessages) {
  // The options are built in a lambda called on the spot, because the shared credentials have to
  // be appended to a list that is otherwise fixed.
  auto camsim = lab().start_camsim(1, [] {
    std::vector<std::string> o{"--count", "2", "--mac-prefix", "02-30-01", "--quiet"};
    o.insert(o.end(), kCredentials.begin(), kCredentials.end());
    return o;
  }());
  const std::vector<std::string> dhcp = {"set-network", "--mac", "02-30-01-00-00-01",
                                         "--user",      "admin", "--dhcp"};
  // Takes the arguments by value, so adding options for one case leaves the shared dhcp list as it
  // was for the cases after it.
  auto with = [](std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  auto fixed = [&](std::vector<std::string> more) {
    return with({"set-network", "--mac", "02-30-01-00-00-02", "--user", "admin"}, more);
  };
  const std::string good = "LORVANE_PASSWORD=secret1";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string input;
    // The cases give each code its meaning: 0 the camera accepted, 2 the command line is wrong or
    // no password can be had, 3 a value failed the checks, 4 the camera refused, 5 no camera
    // answered for that MAC.
    int exit_code;
    std::string out;
    std::string err;  // exact, or only its start for usage errors
  };
  // The order matters: the log is compared by position at the end, so a new case that reaches a
  // camera also changes the expected requests there.
  const std::vector<Case> cases = {
      {"accepted", dhcp, {good}, "", 0, "Setting is OK.\n", ""},
      {"refused by the camera",
       dhcp,
       {"LORVANE_PASSWORD=wrong12"},
       "",
       4,
       "",
       "Setting is failed.\n"},
      {"no such camera",
       {"set-network", "--mac", "02-30-01-00-00-99", "--user", "admin", "--dhcp"},
       {good},
       "",
       5,
       "",
       "Timeout\n"},
      {"password from standard input",
       with(dhcp, {"--password-stdin"}),
       {},
       "secret1\n",
       0,
       "Setting is OK.\n",
       ""},
      {"address ending in .0",
       fixed({"--ip", "192.168.1.0", "--mask", "255.255.255.0", "--dns", "8.8.8.8"}),
       {good},
       "",
       3,
       "",
       "Please input valid IP address.\n"},
      {"gateway in another network",
       fixed({"--ip", "10.1.2.3", "--mask", "255.255.255.0", "--gateway", "10.1.3.1", "--dns",
              "8.8.8.8"}),
       {good},
       "",
       3,
       "",
       "Default gateway is invalid.\n"},
      {"secondary DNS",
       fixed({"--ip", "10.1.2.3", "--mask", "255.255.255.0", "--dns", "8.8.8.8,8.8.8.255"}),
       {good},
       "",
       3,
       "",
       "Secondary DNS server address is invalid.\n"},
      {"port below 1024",
       with(dhcp, {"--port", "1023"}),
       {good},
       "",
       3,
       "",
       "Port No. is invalid.\n"},
      {"name too short",
       {"set-network", "--mac", "02-30-01-00-00-01", "--user", "adm", "--dhcp"},
       {good},
       "",
       3,
       "",
       "Administrator name must be set 5 to 28 characters.\n"},
      {"empty name",
       {"set-network", "--mac", "02-30-01-00-00-01", "--user", "", "--dhcp"},
       {good},
       "",
       3,
       "",
       "Please input valid Administrator name.\n"},
      {"password with an underscore",
       dhcp,
       {"LORVANE_PASSWORD=secret_1"},
       "",
       3,
       "",
       "Administrator password is invalid. Please input following characters:0~9 or a~z or "
       "A~Z.\n"},
      {"empty password line",
       with(dhcp, {"--password-stdin"}),
       {},
       "\n",
       3,
       "",
       "Please input valid Administrator password.\n"},
      {"no password and no terminal", dhcp, {}, "", 2, "", "lorvane-cli set-network: "},
      {"--dhcp with --ip",
       with(dhcp, {"--ip", "10.1.2.3", "--mask", "255.0.0.0"}),
       {good},
       "",
       2,
       "",
       "lorvane-cli set-network: "},
      {"fixed address with automatic DNS",
       fixed({"--ip", "10.1.2.3", "--mask", "255.0.0.0", "--dns", "auto"}),
       {good},
       "",
       2,
       "",
       "lorvane-cli set-network: "},
      {"malformed MAC",
       {"set-network", "--mac", "02-30-01-00-00", "--user", "admin", "--dhcp"},
       {good},
       "",
       2,
       "",
       "lorvane-cli set-network: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = cli(c.args, c.env, c.input);
    EXPECT_EQ(c.exit_code, r.exit_code);
    EXPECT_EQ(c.out, r.out);
    if (c.exit_code == 2) {
      // rfind() with position 0 can match only at the start, so this asks whether the text begins
      // with the command's name and leaves the rest of a usage message free to change.
      EXPECT_EQ(0u, r.err.rfind(c.err, 0)) << r.err;
    } else {
      EXPECT_EQ(c.err, r.err);
    }
    // The password never shows.
    EXPECT_EQ(std::string::npos, (r.out + r.err).find("secret1"));
  }
  // Only the accepted and refused settings reached the camera: checks send nothing.
  const auto requests = camsim->log_of("network");
  // Three entries for the cases "accepted", "refused by the camera" and "password from standard
  // input", in that order. The MAC ending in 99 belongs to no simulated camera and adds none.
  ASSERT_EQ(3u, requests.size());
  EXPECT_EQ("ACK", requests[0]["answer"]);
  EXPECT_EQ("NAK", requests[1]["answer"]);
  EXPECT_EQ("ACK", requests[2]["answer"]);
}

TEST_F(CliLab, SettingsReachTheCameraAsTheseBytes) {
  nlohmann::json cameras = nlohmann::json::array();
  for (int i = 1; i <= 3; ++i) {
    // Each camera starts with two typed DNS servers, so that the case without --dns has values to
    // keep: they come back as DNS1 and DNS2 in its expected bytes.
    cameras.push_back({{"mac", "02-40-01-00-00-0" + std::to_string(i)},
                       {"ip", "10.77.1." + std::to_string(20 + i)},
                       {"dns_auto", false},
                       {"dns", {"1.1.1.1", "9.9.9.9"}},
                       {"model", "LV-100"}});
  }
  auto camsim = lab().start_camsim(1, [&] {
    std::vector<std::string> o{"--cameras", write_cameras(cameras), "--quiet"};
    o.insert(o.end(), kCredentials.begin(), kCredentials.end());
    return o;
  }());
  const std::string id = std::string("|IDPASS:") + kIdPass;
  struct Case {
    const char* name;
    std::vector<std::string> options;
    // The message in readable form, with a bar after each field; wire_hex() turns it into the form
    // the simulator logs. Field order counts, since the whole text is compared.
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"DHCP, another port, one typed DNS server",
       {"--mac", "02-40-01-00-00-01", "--dhcp", "--port", "8080", "--dns", "8.8.8.8"},
       "SETMAC:02-40-01-00-00-01" + id +
           "|DHCP:ON|WEBPORT:8080|DNSAUTO:OFF|DNS1:8.8.8.8|DNS2:0.0.0.0|"},
      {"fixed address with gateway; DNS sent as typed",
       {"--mac", "02-40-01-00-00-02", "--ip", "10.77.1.50", "--mask", "255.255.255.0", "--gateway",
        "10.77.1.254", "--dns", "010.001.001.001,8.8.4.4"},
       "SETMAC:02-40-01-00-00-02" + id +
           "|DHCP:OFF|IPADR:10.77.1.50|MASK:255.255.255.0|GATEWAY:10.77.1.254|WEBPORT:80|"
           "DNSAUTO:OFF|DNS1:010.001.001.001|DNS2:8.8.4.4|"},
      {"fixed address without --dns keeps the camera's servers; blanks removed",
       {"--mac", "02-40-01-00-00-03", "--ip", " 10.77.1.51 ", "--mask", "255.255.255.0"},
       "SETMAC:02-40-01-00-00-03" + id +
           "|DHCP:OFF|IPADR:10.77.1.51|MASK:255.255.255.0|WEBPORT:80|DNSAUTO:OFF|DNS1:1.1.1.1|"
           "DNS2:9.9.9.9|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"set-network", "--user", "admin"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto begin = std::chrono::steady_clock::now();
    const auto r = cli(args, {"LORVANE_PASSWORD=secret1"});
    // In camera time: each search ends with this camera's answer (not after 3 or 5 s;
    // the margin is for a loaded or sanitized build).
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(2500));
    EXPECT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("Setting is OK.\n", r.out);
    // The log grows with each case, so the newest entry is the one just sent. It must not be
    // empty, because back() on an empty vector is undefined.
    const auto requests = camsim->log_of("network");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(wire_hex(c.expected), requests.back()["hex"]);
  }
}

TEST_F(CliLab, PingCheckSkipsOnlyTheCamerasOwnAddress) {
  // 10.77.1.2 is the camera namespace's own address: it answers a ping.
  const nlohmann::json cameras = nlohmann::json::array(
      {{{"mac", "02-60-01-00-00-01"}, {"ip", "10.77.1.2"}, {"mask", "255.255.255.0"}},
       {{"mac", "02-60-01-00-00-02"}, {"ip", "10.77.1.30"}, {"mask", "255.255.255.0"}}});
  auto camsim = lab().start_camsim(1, [&] {
    std::vector<std::string> o{"--cameras", write_cameras(cameras), "--quiet"};
    o.insert(o.end(), kCredentials.begin(), kCredentials.end());
    return o;
  }());
  struct Case {
    const char* name;
    const char* mac;
    const char* ip;
    int exit_code;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {"the camera's own address is not probed", "02-60-01-00-00-01", "10.77.1.2", 0,
       "Setting is OK.\n", ""},
      {"an address that answers is refused", "02-60-01-00-00-02", "10.77.1.2", 3, "",
       "IP address has existed, try other IP address please.\n"},
      {"a free address passes", "02-60-01-00-00-02", "10.77.1.77", 0, "Setting is OK.\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = cli({"set-network", "--mac", c.mac, "--user", "admin", "--ip", c.ip, "--mask",
                        "255.255.255.0", "--dns", "8.8.8.8", "--ping-check"},
                       {"LORVANE_PASSWORD=secret1"});
    EXPECT_EQ(c.exit_code, r.exit_code);
    EXPECT_EQ(c.out, r.out);
    EXPECT_EQ(c.err, r.err);
  }
  // Three cases but two requests: the refused address was stopped before a setting was sent.
  EXPECT_EQ(2u, camsim->log_of("network").size());
}

// An installer's laptop on an isolated camera network has no default route: an echo
// to the site's plan address (another subnet) cannot leave, and nobody can hold an
// address this machine cannot reach, so the setting goes out. An address that
// answers is still refused, with nothing sent.
TEST_F(CliLab, PingCheckWithoutADefaultRoute) {
  ASSERT_NE(0, std::system("ip route show default | grep -q ."))
      << "the lab's pc must have no default route";
  const nlohmann::json cameras = nlohmann::json::array(
      {{{"mac", "02-61-01-00-00-01"}, {"ip", "10.77.1.30"}, {"mask", "255.255.255.0"}}});
  auto camsim = lab().start_camsim(1, [&] {
    std::vector<std::string> o{"--cameras", write_cameras(cameras), "--quiet"};
    o.insert(o.end(), kCredentials.begin(), kCredentials.end());
    return o;
  }());
  const auto set = [&](const char* ip) {
    return cli({"set-network", "--mac", "02-61-01-00-00-01", "--user", "admin", "--ip", ip,
                "--mask", "255.255.255.0", "--dns", "8.8.8.8", "--ping-check"},
               {"LORVANE_PASSWORD=secret1"});
  };
  {
    const auto r = set("10.20.30.40");
    EXPECT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("Setting is OK.\n", r.out);
    const auto requests = camsim->log_of("network");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("ACK", requests[0]["answer"]);
    EXPECT_NE(std::string::npos, requests[0]["fields"].dump().find("[\"IPADR\",\"10.20.30.40\"]"));
  }
  {
    // 10.77.1.2 is the camera namespace's own address: it answers a ping.
    const auto r = set("10.77.1.2");
    EXPECT_EQ(3, r.exit_code);
    EXPECT_EQ("IP address has existed, try other IP address please.\n", r.err);
    EXPECT_EQ(1u, camsim->log_of("network").size()) << "the refused address was sent";
  }
}

// A camera whose reply has no MODEL (older firmware): each run's preliminary search
// ends with the camera's reply instead of its 5-s time-out, and the request names
// the camera by its lower-case MAC.
TEST_F(CliLab, SetNetworkToACameraWithoutModelDoesNotWaitForOne) {
  auto camsim = lab().start_camsim(1, [&] {
    std::vector<std::string> o{"--count", "1", "--mac-prefix", "02-62-0A", "--no-model", "--quiet"};
    o.insert(o.end(), kCredentials.begin(), kCredentials.end());
    return o;
  }());
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const auto r = cli({"set-network", "--mac", "02-62-0A-00-00-01", "--user", "admin", "--dhcp"},
                       {"LORVANE_PASSWORD=secret1"});
    EXPECT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("Setting is OK.\n", r.out);
    const auto enquiries = camsim->log_of("enquiry");
    const auto requests = camsim->log_of("network");
    ASSERT_EQ(static_cast<std::size_t>(run), enquiries.size());
    ASSERT_EQ(static_cast<std::size_t>(run), requests.size());
    EXPECT_EQ("02-62-0a-00-00-01", requests.back()["target"]);
    // In camsim's own times: the request followed the reply, not the search's time-out.
    const std::int64_t gap = requests.back()["unix_ms"].get<std::int64_t>() -
                             enquiries.back()["unix_ms"].get<std::int64_t>();
    EXPECT_LT(gap, 4000) << "the preliminary search waited for a model";
  }
}

TEST_F(CliLab, RebootAndSetTimeAreAcknowledged) {
  auto camsim = lab().start_camsim(1, [] {
    std::vector<std::string> o{"--count", "2", "--mac-prefix", "02-50-01", "--quiet"};
    o.insert(o.end(), kCredentials.begin(), kCredentials.end());
    return o;
  }());
  // The time is read and sent as local time; one zone for both keeps the digits.
  const std::vector<std::string> env = {"LORVANE_PASSWORD=secret1", "TZ=UTC"};
  {
    // The first camera is used only in this block; the blocks after it address the second one, so
    // the reboot cannot affect their results.
    const auto r = cli({"reboot", "--mac", "02-50-01-00-00-01", "--user", "admin"}, env);
    EXPECT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("Reboot acknowledged by 02-50-01-00-00-01.\n", r.out);
    const auto reboots = camsim->log_of("reboot");
    ASSERT_EQ(1u, reboots.size());
    EXPECT_EQ(wire_hex(std::string("SETMAC:02-50-01-00-00-01|REBOOT:ON|IDPASS:") + kIdPass + "|"),
              reboots[0]["hex"]);
    EXPECT_EQ("ACK", reboots[0]["answer"]);
  }
  {
    // The camera's refusal gives the same exit code and text as it does for set-network.
    const auto r = cli({"reboot", "--mac", "02-50-01-00-00-02", "--user", "admin"},
                       {"LORVANE_PASSWORD=wrong12"});
    EXPECT_EQ(4, r.exit_code);
    EXPECT_EQ("Setting is failed.\n", r.err);
  }
  {
    // The digits are year, month, day, hour, minute and second in two places each, then the
    // weekday counted from Sunday as 1: 21 03 04 05 06 07 and 5. No user is given, and the
    // expected bytes carry no IDPASS field, unlike those of a reboot.
    const auto r = cli({"set-time", "--mac", "02-50-01-00-00-02", "--time", "2021-03-04T05:06:07",
                        "--timezone", "-5"},
                       env);
    EXPECT_EQ(0, r.exit_code) << r.err;
    EXPECT_EQ("Time of 02-50-01-00-00-02 set to 2021-03-04T05:06:07 (time zone -5).\n", r.out);
    const auto times = camsim->log_of("time");
    ASSERT_EQ(1u, times.size());
    // 4 March 2021 was a Thursday: weekday digit 5.
    EXPECT_EQ(wire_hex("SETMAC:02-50-01-00-00-02|TIME:2103040506075|TIMEZONE:-5|DTFORMAT:ymd|"),
              times[0]["hex"]);
    EXPECT_EQ("ACK", times[0]["answer"]);
  }
  {
    // An unknown camera ends in the same timeout as for set-network, here without --time or
    // --timezone, so both may be left out.
    const auto r = cli({"set-time", "--mac", "02-50-01-00-00-99"}, env);
    EXPECT_EQ(5, r.exit_code);
    EXPECT_EQ("Timeout\n", r.err);
  }
  {
    // The text has the right form, but February has no 30th day. It is a usage error and not a
    // failed check, and the log still holds just the one earlier request, so nothing was sent.
    const auto r =
        cli({"set-time", "--mac", "02-50-01-00-00-02", "--time", "2021-02-30T00:00:00"}, env);
    EXPECT_EQ(2, r.exit_code);
    EXPECT_EQ(1u, camsim->log_of("time").size());
  }
}

}  // namespace
}  // namespace lorvane::test
