// lorvane-cli's pure parts: the list order, the row texts in table, JSON and CSV,
// the option mapping onto the form's record, time texts, exit codes, password lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "app/device_order.h"
#include "discovery/notices.h"
#include "tests/support/unsi_address.h"
#include "tests/tools/cli_csv.h"
#include "tools/cli/device_row.h"
#include "tools/cli/line_output.h"
#include "tools/cli/outcome.h"
#include "tools/cli/password.h"
#include "tools/cli/row_format.h"
#include "tools/cli/setting_options.h"
#include "tools/cli/time_text.h"

namespace lorvane::cli {
namespace {

// Cuts a text at its newlines. A last piece without a newline is dropped, so "a\nb" gives only
// "a", and a row that lost its line end shows up as a missing line in the tests below.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // An empty line is kept as an empty string, since the search goes on right after the newline
  // just found: "a\n\nb\n" gives "a", "" and "b".
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

using lorvane::test::ipv4;

// The few values that differ between the tests' cameras. The tests fill it by position, as in {2,
// address, 0, 80, "LV-200"}, so a new field belongs at the end; one put in between would shift the
// values after it.
struct Camera {
  std::uint8_t last_mac_byte;
  unsi_address address;
  std::uint8_t dhcp = 0;
  std::uint16_t port = 80;
  const char* model = "LV-100";
  const char* dns1 = "";
  const char* dns2 = "";
};

// Fills the raw device record and sends it through CDeviceEntry and MakeDeviceRow, so the texts
// the tests compare are made by the program's own code and not by the test. What Camera does not
// hold is the same for every row: serial, version, mask, gateway, adapter address and automatic
// DNS.
DeviceRow row_of(const Camera& c) {
  // The braces zero the whole record. The copy of the model below leaves the last byte of its
  // field alone and counts on it being zero already.
  unsi_device device{};
  // Only the last byte differs between cameras: 0x5e gives 02-4c-56-00-00-5e. That makes the MAC
  // text enough to tell rows apart after sorting.
  const std::uint8_t mac[6] = {0x02, 0x4C, 0x56, 0x00, 0x00, c.last_mac_byte};
  std::memcpy(device.mac, mac, 6);
  device.address = c.address;
  device.http_port = c.port;
  std::strncpy(device.model, c.model, sizeof device.model - 1);
  std::strcpy(device.serial, "SN000001");
  std::strcpy(device.software_version, "1.0.0");
  device.subnet_mask = ipv4(255, 255, 255, 0);
  device.gateway = ipv4(192, 168, 0, 1);
  device.dhcp = c.dhcp;
  // Set even when servers are given, so a row can say dns_auto is true and still list DNS servers,
  // as the JSON and CSV tests expect.
  device.dns_auto = 1;
  std::strcpy(device.dns[0], c.dns1);
  std::strcpy(device.dns[1], c.dns2);
  device.nic_address = ipv4(10, 77, 1, 1);
  return MakeDeviceRow(CDeviceEntry(device));
}

// Each pair is compared in both directions, because a sort needs an order that turns round exactly
// when its arguments are swapped.
TEST(CliOrder, DeviceAddressesCompareAsFourNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"192.168.0.9", "192.168.0.10", -1},  // text order would put .10 first
      {"10.0.0.1", "9.255.255.255", 1},
      {"192.168.0.1", "192.168.0.1", 0},
      {"1.2.3.4", "1.2.3.04", 0},  // equal numbers, different texts
      {"", "0.0.0.1", -1},
      {"1.2.3.4.5", "1.2.3.4", 0},  // the fourth piece is the rest: "4.5" reads as 4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int forward = CompareDeviceAddressTexts(c.a, c.b);
    // Only the sign counts, so a comparison may return any negative or positive number and still
    // pass.
    EXPECT_EQ(c.expected, forward < 0 ? -1 : (forward > 0 ? 1 : 0));
    const int backward = CompareDeviceAddressTexts(c.b, c.a);
    EXPECT_EQ(-c.expected, backward < 0 ? -1 : (backward > 0 ? 1 : 0));
  }
}

TEST(CliOrder, RowsSortByAddressThenMac) {
  std::vector<DeviceRow> rows = {row_of({1, ipv4(192, 168, 0, 10)}),
                                 row_of({4, ipv4(192, 168, 0, 9)}), row_of({2, ipv4(10, 0, 0, 1)}),
                                 row_of({3, ipv4(192, 168, 0, 9)})};
  SortAsDeviceList(rows);
  std::vector<std::string> macs;
  for (const auto& r : rows)
    macs.push_back(r.detail.GetMacText());
  EXPECT_EQ((std::vector<std::string>{"02-4c-56-00-00-02", "02-4c-56-00-00-03", "02-4c-56-00-00-04",
                                      "02-4c-56-00-00-01"}),
            macs);
}

TEST(CliRow, TakesTheListTextsAndTheValuesTheListDoesNotShow) {
  // By position: MAC byte 0x5e, a DHCP flag of 2, port 8080, the model, then one DNS server and an
  // empty second one.
  const DeviceRow row = row_of({0x5e, ipv4(192, 168, 0, 100), 2, 8080, "LV-200", "8.8.8.8", ""});
  EXPECT_EQ("02-4c-56-00-00-5e", row.detail.GetMacText());
  EXPECT_EQ("Fixed IP", row.detail.GetDhcpText());  // a DHCP flag of 2 is not DHCP
  EXPECT_FALSE(row.dhcp);
  EXPECT_EQ(8080, row.http_port);
  EXPECT_EQ("255.255.255.0", row.mask);
  EXPECT_EQ("192.168.0.1", row.gateway);
  EXPECT_EQ(std::vector<std::string>{"8.8.8.8"}, row.dns);  // the empty secondary is left out
}

TEST(CliTable, HeaderIsTheListTitlesAndColumnsLineUp) {
  const std::vector<DeviceRow> rows = {
      row_of({1, ipv4(192, 168, 0, 100), 1, 80, "A very long model name"}),
      row_of({2, ipv4(10, 0, 0, 5), 0, 10000, "LV\x1b[31m"})};
  // The columns grow with their content. The longest model has 22 characters, so the title "Model"
  // is followed by 17 blanks of padding and 2 blanks of gap before "Serial No." starts.
  const auto lines = lines_of(FormatTable(rows));
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ(
      "Device address(IPv4)  MAC address        DHCP/Fixed IP(IPv4)  HTTP Port No.  Model       "
      "            Serial No.  Version No.  IP address of NIC",
      lines[0]);
  // Every cell starts where its title starts.
  for (const char* title : {"MAC address", "Model", "IP address of NIC"}) {
    // The title's place in the header is the reference: the character there must be part of a cell
    // in both rows, and in the first row the one before it must be a blank. A cell shifted to
    // either side breaks one of the two.
    const std::size_t column = lines[0].find(title);
    SCOPED_TRACE(title);
    EXPECT_EQ(' ', lines[1][column - 1]);
    EXPECT_NE(' ', lines[1][column]);
    EXPECT_NE(' ', lines[2][column]);
  }
  EXPECT_EQ("DHCP", lines[1].substr(lines[0].find("DHCP/Fixed"), 4));
  // A control character from the network is not passed to the terminal.
  EXPECT_EQ(std::string::npos, lines[2].find('\x1b'));
  // The control character is replaced by one "?" and not removed, while the harmless rest of the
  // sequence stays as it was sent.
  EXPECT_NE(std::string::npos, lines[2].find("LV?[31m"));
  // The last column is not padded, so no line, the header included, ends in a blank.
  for (const auto& line : lines)
    EXPECT_NE(' ', line.back());
}

TEST(CliTable, WatchLinesStartWithTheirMark) {
  const DeviceRow row = row_of({1, ipv4(192, 168, 0, 100)});
  // rfind with position 0 can match only at the very start, so this asks whether the line begins
  // with the text. The blank after the address makes sure that the address ends there.
  EXPECT_EQ(0u, WatchTableLine('+', row).rfind("+ 192.168.0.100 ", 0));
  EXPECT_EQ(0u, WatchTableLine('-', row).rfind("- 192.168.0.100 ", 0));
  // The live table's columns are as wide as their usual texts, or their titles.
  EXPECT_EQ(
      "  Device address(IPv4)  MAC address        DHCP/Fixed IP(IPv4)  HTTP Port No.  "
      "Model             Serial No.        Version No.   IP address of NIC",
      WatchTableHeader());
  // Rows line up under the header: the MAC column starts at the same place.
  EXPECT_EQ(WatchTableHeader().find("MAC address"),
            WatchTableLine('~', row).find("02-4c-56-00-00-01"));
}

TEST(CliJson, KeysInOrderWithTypedValues) {
  const DeviceRow row =
      row_of({1, ipv4(192, 168, 0, 100), 1, 8080, "LV \"Pro\", outdoor", "8.8.8.8", "8.8.4.4"});
  const std::string line = WatchJsonLine("updated", row);
  // An event has to stay on one line, because a reader of the watch output takes it line by line.
  EXPECT_EQ(std::string::npos, line.find('\n'));
  // ordered_json keeps the keys as they were written. The plain json type would sort them by name,
  // and the check of the order below would then say nothing about the output.
  const auto j = nlohmann::ordered_json::parse(line);
  std::vector<std::string> keys;
  for (const auto& item : j.items())
    keys.push_back(item.key());
  EXPECT_EQ((std::vector<std::string>{"event", "mac", "ip", "dhcp", "http_port", "model", "serial",
                                      "version", "nic", "mask", "gateway", "dns_auto", "dns"}),
            keys);
  EXPECT_EQ("updated", j["event"]);
  EXPECT_EQ(true, j["dhcp"]);
  EXPECT_EQ(8080, j["http_port"]);
  EXPECT_EQ("LV \"Pro\", outdoor", j["model"]);
  EXPECT_EQ(true, j["dns_auto"]);
  EXPECT_EQ((std::vector<std::string>{"8.8.8.8", "8.8.4.4"}),
            j["dns"].get<std::vector<std::string>>());
}

TEST(CliJson, BytesThatAreNotUtf8DoNotStopTheOutput) {
  // The model ends in two bytes that cannot occur in UTF-8. By default the JSON library throws
  // when it writes such a string, so the output has to ask for replacement; each bad byte then
  // becomes one U+FFFD, three bytes long.
  const DeviceRow row = row_of({1, ipv4(192, 168, 0, 100), 0, 80, "LV\xff\xfe"});
  std::string text;
  ASSERT_NO_THROW(text = FormatJsonArray({row}));
  const auto j = nlohmann::json::parse(text);
  ASSERT_EQ(1u, j.size());
  EXPECT_EQ("LV\xEF\xBF\xBD\xEF\xBF\xBD", j[0]["model"]);  // two U+FFFD
}

TEST(CliCsv, FieldsAreQuotedAsRfc4180Says) {
  struct Case {
    const char* text;
    const char* field;
  };
  // A comma, a quote, a newline or a carriage return each puts the field in quotes, and quotes
  // inside are doubled: LV "Pro" becomes "LV ""Pro""". Blanks alone need no quotes, and an empty
  // text stays empty.
  const Case cases[] = {
      {"LV-100", "LV-100"},
      {"LV-100, outdoor", "\"LV-100, outdoor\""},
      {"LV \"Pro\"", "\"LV \"\"Pro\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"carriage\rreturn", "\"carriage\rreturn\""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.field, CsvField(c.text));
  }
}

TEST(CliCsv, ReadsBackToTheSameValues) {
  const std::vector<DeviceRow> rows = {
      row_of({1, ipv4(192, 168, 0, 100), 1, 8080, "LV \"Pro\", outdoor", "8.8.8.8", "8.8.4.4"}),
      row_of({2, ipv4(192, 168, 0, 101), 0, 80, "LV-200"})};
  // The output is read back by the tests' own parser, so a mistake in quoting shows as a shifted
  // or cut field. The model with both a comma and quotes is there for this.
  const auto records = test::ParseCsv(FormatCsv(rows));
  // The title record and one record for each of the two cameras.
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ((std::vector<std::string>{"mac", "ip", "dhcp", "http_port", "model", "serial",
                                      "version", "nic", "mask", "gateway", "dns_auto", "dns"}),
            records[0]);
  EXPECT_EQ((std::vector<std::string>{"02-4c-56-00-00-01", "192.168.0.100", "true", "8080",
                                      "LV \"Pro\", outdoor", "SN000001", "1.0.0", "10.77.1.1",
                                      "255.255.255.0", "192.168.0.1", "true", "8.8.8.8;8.8.4.4"}),
            records[1]);
  EXPECT_EQ("false", records[2][2]);
  // Field 11 is dns, the last one. Two servers share this field with a semicolon between them, and
  // a camera without any leaves it empty, so the number of fields stays at twelve.
  EXPECT_EQ("", records[2][11]);
}

// Gives its tests a known time zone. TZ belongs to the whole process, so the value found before is
// put back afterwards and the other tests see the zone they started with.
class CliTime : public ::testing::Test {
 protected:
  // A zone with a clock change, written as a rule so that no zone files are needed.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // The text is copied before TZ is changed, as the pointer from getenv may no longer be good
    // after setenv. An unset variable is kept apart from an empty one, so that TearDown can remove
    // it again.
    saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // The C library takes over a changed TZ when tzset runs; not every local time function is
    // bound to call it by itself.
    tzset();
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(CliTime, LocalDateTimesReadBackAndOthersAreRefused) {
  // The years 2000 and 2099 are the outer ones accepted, tried at their first and last second and
  // one second beyond. "+021-03-04T05:06:07" is as long as a good text, so length alone cannot
  // refuse it: the sign stands where a digit has to be.
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2021-03-04T05:06:07", true},   {"2024-02-29T23:59:59", true},
      {"2000-01-01T00:00:00", true},   {"2099-12-31T23:59:59", true},
      {"2023-02-29T12:00:00", false},  // no 29 February in 2023
      {"2021-04-31T12:00:00", false},  {"2021-03-04T24:00:00", false},
      {"2021-03-04T05:60:00", false},  {"2021-03-28T02:30:00", false},  // skipped by the clock
      {"1999-12-31T23:59:59", false},  {"2100-01-01T00:00:00", false},
      {"2021-03-04 05:06:07", false},  {"2021-3-4T05:06:07", false},
      {"2021-03-04T05:06:07Z", false}, {"", false},
      {"+021-03-04T05:06:07", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The second argument is the clock that "now" stands for; the texts in the table do not use
    // it.
    const auto value = ParseTimeText(c.text, 0);
    ASSERT_EQ(c.valid, value.has_value());
    if (value) {
      // Turning the value back into text catches a date that was quietly moved on, such as 29
      // February 2023 read as 1 March.
      EXPECT_EQ(c.text, LocalTimeText(*value));
    }
  }
  // The clock value handed in comes back unchanged, so the check does not depend on the real time.
  EXPECT_EQ(1234567890, ParseTimeText("now", 1234567890));
  // 4 March 2021 05:06:07 in winter time is 04:06:07 UTC.
  EXPECT_EQ(1614830767, ParseTimeText("2021-03-04T05:06:07", 0));
}

// The smallest set of options accepted for DHCP. The tests change one or two fields of a copy, so
// each case shows just what it is about.
NetworkOptions dhcp_options() {
  NetworkOptions o;
  o.mac = "02-4c-56-00-00-01";
  o.user = "admin";
  o.dhcp = true;
  return o;
}

// The smallest set accepted for a fixed address. It names no DNS servers on purpose: that is the
// case in which the camera's current ones are needed.
NetworkOptions fixed_options() {
  NetworkOptions o = dhcp_options();
  o.dhcp = false;
  o.ip = "192.168.0.50";
  o.mask = "255.255.255.0";
  return o;
}

// Each case gives the options, what the camera reports now, if it was found, and the whole record
// expected from them.
TEST(CliSettingOptions, BuildTheRecordTheFormWouldBuild) {
  struct Case {
    const char* name;
    NetworkOptions options;
    std::optional<CurrentSettings> current;
    DeviceStruct expected;
    bool same_address;
  };
  // Sets the MAC address and the user common to all cases, then lets the case add its own fields.
  // What a case leaves alone keeps its default and is compared as well, so a field that is set
  // without need fails too.
  auto expect = [](auto fill) {
    DeviceStruct s;
    s.macAddress = "02-4c-56-00-00-01";
    s.adminName = "admin";
    fill(s);
    return s;
  };
  std::vector<Case> cases;
  cases.push_back({"DHCP: automatic DNS and port 80 by default", dhcp_options(), std::nullopt,
                   expect([](DeviceStruct& s) { s.useDhcp = s.dnsAuto = s.port80 = true; }),
                   false});
  {
    NetworkOptions o = dhcp_options();
    // The list is split at the comma and the blanks around each server are dropped.
    o.dns = " 8.8.8.8 , 8.8.4.4";
    o.port = "8080";
    o.ping_check = true;  // no address to probe with DHCP
    cases.push_back({"DHCP with typed DNS and another port", o, std::nullopt,
                     expect([](DeviceStruct& s) {
                       s.useDhcp = s.dnsManual = s.portCustom = true;
                       s.primaryDns = "8.8.8.8";
                       s.secondaryDns = "8.8.4.4";
                       s.httpPort = "8080";
                     }),
                     false});
  }
  {
    NetworkOptions o = fixed_options();
    // Blanks go from the middle of the address as well as from its ends, giving 192.168.0.50.
    o.ip = " 192.168. 0.50 ";
    o.gateway = "192.168.0.1";
    o.dns = "010.001.001.001";
    o.ping_check = true;
    cases.push_back({"fixed: blanks removed, DNS kept as typed", o,
                     CurrentSettings{"192.168.0.100", "1.1.1.1", ""}, expect([](DeviceStruct& s) {
                       s.useFixedIp = s.dnsManual = s.port80 = s.skipIfPingAnswers = true;
                       s.ipAddress = "192.168.0.50";
                       s.subnetMask = "255.255.255.0";
                       s.defaultGateway = "192.168.0.1";
                       s.primaryDns = "010.001.001.001";
                     }),
                     false});
  }
  cases.push_back({"fixed without --dns keeps the camera's DNS servers", fixed_options(),
                   CurrentSettings{"192.168.0.50", "1.1.1.1", "9.9.9.9"},
                   expect([](DeviceStruct& s) {
                     s.useFixedIp = s.dnsManual = s.port80 = true;
                     s.ipAddress = "192.168.0.50";
                     s.subnetMask = "255.255.255.0";
                     s.primaryDns = "1.1.1.1";
                     s.secondaryDns = "9.9.9.9";
                   }),
                   true});
  cases.push_back({"fixed without --dns: a DNS server reported as 0.0.0.0 is an empty field",
                   fixed_options(), CurrentSettings{"192.168.0.50", "0.0.0.0", "0.0.0.0"},
                   expect([](DeviceStruct& s) {
                     s.useFixedIp = s.dnsManual = s.port80 = true;
                     s.ipAddress = "192.168.0.50";
                     s.subnetMask = "255.255.255.0";
                   }),
                   true});
  // With no report from the camera there is nothing to compare the address with, so same_address
  // is false, and the DNS choice is still the manual one.
  cases.push_back({"fixed without --dns, camera not found: empty DNS fields", fixed_options(),
                   std::nullopt, expect([](DeviceStruct& s) {
                     s.useFixedIp = s.dnsManual = s.port80 = true;
                     s.ipAddress = "192.168.0.50";
                     s.subnetMask = "255.255.255.0";
                   }),
                   false});
  {
    NetworkOptions o = dhcp_options();
    o.port = "080";  // not the port-80 choice: a typed port, refused later as below 1024
    cases.push_back({"typed port 080", o, std::nullopt, expect([](DeviceStruct& s) {
                       s.useDhcp = s.dnsAuto = s.portCustom = true;
                       s.httpPort = "080";
                     }),
                     false});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BuiltSetting built = BuildDeviceStruct(c.options, c.current);
    const DeviceStruct& s = built.setting;
    const DeviceStruct& e = c.expected;
    EXPECT_EQ(e.useDhcp, s.useDhcp);
    EXPECT_EQ(e.useFixedIp, s.useFixedIp);
    EXPECT_EQ(e.dnsAuto, s.dnsAuto);
    EXPECT_EQ(e.dnsManual, s.dnsManual);
    EXPECT_EQ(e.port80, s.port80);
    EXPECT_EQ(e.portCustom, s.portCustom);
    EXPECT_EQ(e.skipIfPingAnswers, s.skipIfPingAnswers);
    EXPECT_EQ(e.macAddress, s.macAddress);
    EXPECT_EQ(e.ipAddress, s.ipAddress);
    EXPECT_EQ(e.subnetMask, s.subnetMask);
    EXPECT_EQ(e.defaultGateway, s.defaultGateway);
    EXPECT_EQ(e.primaryDns, s.primaryDns);
    EXPECT_EQ(e.secondaryDns, s.secondaryDns);
    EXPECT_EQ(e.httpPort, s.httpPort);
    EXPECT_EQ(e.adminName, s.adminName);
    // No case gives a password, and the record has to come back without one.
    EXPECT_EQ("", s.adminPassword);
    EXPECT_EQ(c.same_address, built.same_address);
  }
}

// Checks two questions about the same options: whether they fit together, and whether the camera's
// current settings must be fetched before the record can be built.
TEST(CliSettingOptions, UsageProblemsAndWhenTheCameraIsAskedFirst) {
  struct Case {
    const char* name;
    NetworkOptions options;
    bool usage_problem;
    bool needs_camera;
  };
  std::vector<Case> cases;
  cases.push_back({"DHCP", dhcp_options(), false, false});
  cases.push_back({"fixed without --dns", fixed_options(), false, true});
  {
    auto o = fixed_options();
    o.dns = "8.8.8.8";
    cases.push_back({"fixed with --dns", o, false, false});
    // The same object goes on changing and each push_back stores a copy, so the ping check stays
    // on in the two cases that follow. With the DNS servers typed, it is the ping check alone that
    // makes the camera's settings necessary.
    o.ping_check = true;
    cases.push_back({"fixed with --dns and --ping-check", o, false, true});
    o.dns = "auto";
    cases.push_back({"fixed with automatic DNS", o, true, true});
    o.dns = "1.1.1.1,2.2.2.2,3.3.3.3";
    cases.push_back({"three DNS servers", o, true, true});
  }
  {
    auto o = dhcp_options();
    o.ip = "192.168.0.5";
    cases.push_back({"--dhcp with --ip", o, true, false});
    o = fixed_options();
    // The address stays and only the mask goes, which is refused: a fixed address needs both.
    o.mask.reset();
    cases.push_back({"--ip without --mask", o, true, true});
    o = dhcp_options();
    // Neither way of getting an address is chosen now. The gateway added below does not stand for
    // one, so that case is refused too.
    o.dhcp = false;
    cases.push_back({"neither --dhcp nor --ip", o, true, false});
    o.gateway = "192.168.0.1";
    cases.push_back({"--gateway without --ip", o, true, false});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.usage_problem, CheckNetworkOptions(c.options).has_value());
    // For options that were refused the second question is not asked, so needs_camera has no
    // effect in those cases.
    if (!c.usage_problem) {
      EXPECT_EQ(c.needs_camera, NeedsCurrentSettings(c.options));
    }
  }
}

TEST(CliArguments, MacAndAdapterTexts) {
  // Either separator and either letter case lead to one form, lower case with dashes, which is
  // also the form of the MAC texts in the device rows.
  EXPECT_EQ("02-4c-56-0a-bc-ff", MacArgument("02-4C-56-0A-BC-FF"));
  EXPECT_EQ("02-4c-56-0a-bc-ff", MacArgument("02:4c:56:0a:bc:ff"));
  // "2-4c-56-0a-bc-ff0" has the 17 characters of a good address but its groups are out of place,
  // so a check of length and characters alone would let it through.
  for (const char* bad : {"", "02-4c-56-0a-bc", "02-4c-56-0a-bc-fg", "2-4c-56-0a-bc-ff0",
                          "02-4c-56-0a-bc-ff-", "02.4c.56.0a.bc.ff"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(MacArgument(bad).has_value());
  }
  const auto nic = NicArgument("10.77.1.1");
  ASSERT_TRUE(nic.has_value());
  EXPECT_EQ(UNSI_FAMILY_IPV4, nic->family);
  // The bytes stand in the order they are written: 10 first, and the final 1 at index 3.
  EXPECT_EQ(10, nic->bytes[0]);
  EXPECT_EQ(1, nic->bytes[3]);
  for (const char* bad : {"", "10.77.1", "10.77.1.256", "fe80::1", "eth0"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(NicArgument(bad).has_value());
  }
}

// A NUL inside the text ends no address early: the text is refused whole.
TEST(CliArguments, AdapterTextWithANulInsideIsRefused) {
  EXPECT_TRUE(NicArgument(std::string("10.77.1.1")).has_value());
  // The length is given because a string built from the literal alone would stop at the NUL and
  // hold just the valid address. Nine characters, the NUL and the x make 11; the next line ends
  // with the NUL itself, at 10.
  EXPECT_FALSE(NicArgument(std::string("10.77.1.1\0x", 11)).has_value());
  EXPECT_FALSE(NicArgument(std::string("10.77.1.1\0", 10)).has_value());
}

// An adapter whose socket could not be tied to it is named once on standard error,
// however often the engine meets it.
TEST(CliNotices, AnUnicastOnlyAdapterIsNamedOncePerAdapter) {
  // The handler has to be in place before the first report. The capture starts before the reports
  // as well, so the exact text can be compared below.
  InstallAdapterNotices();
  testing::internal::CaptureStderr();
  unsi::report_unicast_only("lvpc1", "10.77.1.1");
  unsi::report_unicast_only("lvpc1", "10.77.1.1");
  unsi::report_unicast_only("lvpc2", "10.77.2.1");
  const std::string said = testing::internal::GetCapturedStderr();
  // The handler is shared by the whole process; taking it out keeps later tests from writing
  // notices.
  unsi::set_unicast_only_handler(nullptr);
  const std::string tail =
      "answers sent by broadcast cannot be received on this adapter (this system does not let "
      "the program tie a socket to it; Linux 5.7 or later does); answers sent to its address "
      "still arrive\n";
  // Three reports give two lines. The whole output is compared, so a repeated notice or any extra
  // text fails.
  EXPECT_EQ("lorvane-cli: adapter lvpc1 (10.77.1.1): " + tail +
                "lorvane-cli: adapter lvpc2 (10.77.2.1): " + tail,
            said);
}

TEST(CliOutcome, StatusesAndChecksGiveTheirTextsAndExitCodes) {
  struct Case {
    int status;
    int exit_code;
    const char* message;
  };
  // A failed setting and a timeout have exit codes of their own, 4 and 5. The other two failures
  // share 1, and their message carries the status number so that they can still be told apart.
  const Case cases[] = {
      {0, 0, "done!"},
      {447, 4, "Setting is failed."},
      {409, 5, "Timeout"},
      {446, 1, "Status 446: a socket could not be bound to an adapter address"},
      {407, 1, "Status 407: the camera module gave no usable answer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The text given for success appears only with status 0; the other statuses bring their own
    // message and go to standard error.
    const Outcome o = OutcomeOfStatus(c.status, "done!");
    EXPECT_EQ(c.exit_code, o.exit_code);
    EXPECT_EQ(c.message, o.message);
    EXPECT_EQ(c.status != 0, o.to_stderr);
  }
  EXPECT_EQ("Setting is OK.", SettingOkText());
  const Outcome invalid = OutcomeOfValidation(5008);
  // Input refused before anything is sent ends with 3, a code that none of the statuses above
  // gives.
  EXPECT_EQ(3, invalid.exit_code);
  EXPECT_EQ("Please input valid IP address.", invalid.message);
  EXPECT_TRUE(invalid.to_stderr);
}

// Feeds the text to ReadSecretLine through a pipe, as if it came from standard input. All of it is
// written before anything is read, so the input has to fit in the pipe's buffer; the longest here
// is 66 bytes.
std::optional<std::string> line_from(const std::string& input, std::size_t max_length = 64) {
  int fds[2];
  if (pipe(fds) != 0)
    return "pipe failed";
  // A fatal check cannot be used in a function that returns a value, so a short write is only
  // recorded as a failure here.
  EXPECT_EQ(static_cast<ssize_t>(input.size()), write(fds[1], input.data(), input.size()));
  // Closing the write end is what gives the reader its end of input. Without it, a text with no
  // newline would leave the read waiting forever.
  close(fds[1]);
  auto line = ReadSecretLine(fds[0], max_length);
  close(fds[0]);
  if (!line)
    return std::nullopt;
  return line->text();
}

TEST(CliPassword, FirstLineOfInput) {
  EXPECT_EQ("secret1", line_from("secret1\nsecond line\n"));
  EXPECT_EQ("secret1", line_from("secret1\r\n"));
  EXPECT_EQ("secret1", line_from("secret1"));  // no newline at the end
  EXPECT_EQ("", line_from("\n"));              // an empty password, refused later
  // No input at all gives no value, while the lone newline above gives an empty password; the
  // caller can tell the two apart.
  EXPECT_EQ(std::nullopt, line_from(""));
  // One character over the limit of 64 refuses the line as a whole; it is not cut to fit.
  EXPECT_EQ(std::nullopt, line_from(std::string(65, 'x') + "\n"));
}

TEST(CliPassword, TheEnvironmentVariableIsTakenAndRemoved) {
  setenv("LORVANE_PASSWORD", "fromenv1", 1);
  std::string error;
  const auto password = ReadPassword(false, error);
  ASSERT_TRUE(password.has_value());
  EXPECT_EQ("fromenv1", password->text());
  // ReadPassword itself removes the variable, and the password it returned was checked just above,
  // so it must hold its own copy of the text.
  EXPECT_EQ(nullptr, std::getenv("LORVANE_PASSWORD"));  // no child inherits it
}

}  // namespace
}  // namespace lorvane::cli
