// lorvane-cli's installer commands without sockets: the plan's CSV and rule
// input, the order of the cameras, the checks of rows and of the whole plan, the
// values a checked setting waits for, and what doctor concludes.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "tests/support/unsi_address.h"
#include "tools/cli/doctor_check.h"
#include "tools/cli/plan_check.h"
#include "tools/cli/plan_input.h"
#include "tools/cli/plan_output.h"
#include "tools/cli/verify.h"

namespace lorvane::cli {
namespace {

using lorvane::test::ipv4;

// Only the MAC byte and the address must be given. The rest are positional, so a test that wants
// another adapter or port also has to spell out the model and serial before it.
struct Cam {
  std::uint8_t last_mac_byte;
  unsi_address address;
  const char* model = "LV-100";
  const char* serial = "S1";
  unsi_address nic = ipv4(10, 77, 1, 1);
  std::uint16_t port = 80;
};

CDeviceEntry camera(const Cam& c) {
  unsi_device device{};
  const std::uint8_t mac[6] = {0x02, 0x4c, 0x56, 0x00, 0x00, c.last_mac_byte};
  std::memcpy(device.mac, mac, 6);
  device.address = c.address;
  device.http_port = c.port;
  // strncpy adds no terminator when it cuts a long text. The device was zeroed and the last byte
  // is never written, so the string still ends.
  std::strncpy(device.model, c.model, sizeof device.model - 1);
  std::strncpy(device.serial, c.serial, sizeof device.serial - 1);
  device.subnet_mask = ipv4(255, 255, 255, 0);
  device.gateway = ipv4(10, 77, 1, 1);
  device.dns_auto = 0;
  std::strcpy(device.dns[0], "1.1.1.1");
  device.nic_address = c.nic;
  return CDeviceEntry(device);
}

// The prefix has to match the bytes in camera(), since plan rows and cameras are paired by this
// text. Seventeen characters and the terminator fill the buffer exactly.
std::string mac(std::uint8_t last) {
  char text[18];
  std::snprintf(text, sizeof text, "02-4c-56-00-00-%02x", last);
  return text;
}

// --- CSV ---------------------------------------------------------------------

TEST(PlanCsv, RowsAndTheirProblems) {
  // The header below has no mask column, so the fixed addresses get their mask from here.
  PlanDefaults defaults;
  defaults.mask = "255.255.255.0";
  // The input mixes line endings, header case, spaces, MAC separators and quoting, so the good
  // rows also show what the parser accepts. Bad rows sit among them to show that one doesn't stop
  // the rest.
  const CsvPlan plan = ParsePlanCsv(
      "MAC, ip ,gateway,dns1,dns2,port\r\n"
      "02:4C:56:00:00:01,10.77.1.50,10.77.1.1,8.8.8.8,8.8.4.4,8080\r\n"
      "\n"
      "02-4c-56-00-00-02,DHCP,,,,\n"
      "\"02-4c-56-00-00-03\",10.77.1.52,,,,\n"
      "not-a-mac,10.77.1.53,,,,\n"
      "02-4c-56-00-00-05,,,,,\n"
      "02-4c-56-00-00-06,dhcp,10.77.1.1,,,\n"
      "02-4c-56-00-00-07,10.77.1.57,,,,,,\n"
      "02-4c-56-00-00-08,\"10.77.1.58,,,,\n",
      defaults);
  // Row problems stay with their rows; error is kept for a file whose header can't be used.
  ASSERT_EQ("", plan.error);
  // Eight rows become entries, the bad ones included. The blank line makes none.
  ASSERT_EQ(8u, plan.entries.size());
  const PlanEntry& first = plan.entries[0];
  // Colons and capitals in the file come out as lower-case hex with dashes, the form in which
  // cameras are matched.
  EXPECT_EQ(mac(1), first.mac);
  EXPECT_EQ(2, first.line);
  EXPECT_EQ("10.77.1.50", first.ip);
  EXPECT_EQ("255.255.255.0", first.mask);  // from the default
  EXPECT_EQ("10.77.1.1", first.gateway);
  // The two DNS columns are joined by a comma. The "-" stands in for an absent value, so an unset
  // field can't pass for an empty one.
  EXPECT_EQ("8.8.8.8,8.8.4.4", first.dns.value_or("-"));
  EXPECT_EQ("8080", first.port.value_or("-"));
  EXPECT_TRUE(first.problems.empty());

  EXPECT_TRUE(plan.entries[1].dhcp);
  EXPECT_FALSE(plan.entries[1].dns);  // the camera keeps what it has
  EXPECT_FALSE(plan.entries[1].port);
  EXPECT_EQ(4, plan.entries[1].line);  // blank lines count
  // The quotes around the field are not part of the MAC.
  EXPECT_EQ(mac(3), plan.entries[2].mac);
  EXPECT_TRUE(plan.entries[2].problems.empty());

  struct Case {
    std::size_t index;
    const char* problem;
  };
  const Case cases[] = {
      {3, "not a MAC address: \"not-a-mac\""},
      {4, "no address: give one, or \"dhcp\""},
      {5, "DHCP takes no mask or gateway"},
      {6, "8 fields where the header has 6"},
      {7, "a quote is left open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    // This has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(plan.entries[c.index].problems.empty());
    EXPECT_EQ(c.problem, plan.entries[c.index].problems.front());
  }
}

TEST(PlanCsv, WholeFileProblems) {
  // These problems leave no usable columns, so they are reported for the file rather than row by
  // row. An empty text has no line to name, which is why its message carries no number.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "no header line (mac,ip[,mask,gateway,dns1,dns2,port])"},
      {"mac,address\n",
       "line 1: unknown column \"address\" (the header names mac, ip, mask, "
       "gateway, dns1, dns2, port)"},
      {"mac,mask\n", "line 1: the header needs the columns mac and ip"},
      {"mac,ip,ip\n", "line 1: column \"ip\" twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.error, ParsePlanCsv(c.text, {}).error);
  }
}

TEST(PlanCsv, OddBytesGiveRowProblemsNotACrash) {
  const std::string header = "mac,ip,mask\n";
  // The length 38 is needed because the text holds a zero byte, at which a plain C string would
  // end: 18 characters of MAC and comma, 7 of address, 2 odd bytes, 10 of comma and mask, and the
  // newline. The five quotes are an odd number, so one stays open.
  const std::string cases[] = {
      header + std::string("02-4c-56-00-00-01,10.0.0.\0\x01,255.0.0.0\n", 38),
      header + std::string(100000, ','),
      header + "\"\"\"\"\"\n",
      header + "\r\r\r\n\xff\xfe,\xff\n",
      header + std::string(5000, '"'),
  };
  // The camera of the first line exists: its address fails the form's rule.
  const std::vector<CDeviceEntry> cameras = {camera({1, ipv4(10, 0, 0, 9)})};
  for (const auto& text : cases) {
    const CsvPlan plan = ParsePlanCsv(text, {});
    EXPECT_EQ("", plan.error);
    // Problems found while parsing have to survive CheckPlan, which adds its own. With no probe
    // given, nothing is pinged.
    for (const auto& row : CheckPlan(plan.entries, cameras, {"admin", false, nullptr}))
      EXPECT_FALSE(row.problems.empty()) << row.entry.line;
  }
  // The first case again by itself: its MAC and mask are good and the camera is known, so the
  // address is the one thing left to complain about.
  const auto first = CheckPlan(ParsePlanCsv(cases[0], {}).entries, cameras, {"admin", false, {}});
  EXPECT_EQ(std::vector<std::string>{"Please input valid IP address."}, first[0].problems);
}

TEST(PlanCsv, FixedAddressWithoutMaskIsARowProblem) {
  // Neither a mask column nor a default is given. The parser reports this by itself, before any
  // camera list is involved.
  const CsvPlan plan = ParsePlanCsv("mac,ip\n02-4c-56-00-00-01,10.0.0.5\n", {});
  ASSERT_EQ(1u, plan.entries.size());
  EXPECT_EQ(std::vector<std::string>{"a fixed address needs a mask (column mask or --mask)"},
            plan.entries[0].problems);
}

// --- rule ----------------------------------------------------------------------

TEST(PlanRule, FiltersOrdersAndCounts) {
  // The cameras are listed out of order on purpose, and MAC, serial and address each sort them
  // differently. Camera 2 sits behind another adapter, and the repeated camera 1 must be picked
  // once.
  const std::vector<CDeviceEntry> cameras = {
      camera({3, ipv4(192, 168, 0, 9), "LV-200", "C"}),
      camera({1, ipv4(192, 168, 0, 10), "LV-100", "B"}),
      camera({2, ipv4(192, 168, 0, 2), "PLR-300", "A", ipv4(10, 77, 2, 1)}),
      camera({4, ipv4(10, 0, 0, 1), "lv-150", "D"}),
      camera({1, ipv4(192, 168, 0, 10), "LV-100", "B"}),  // the same camera twice
  };
  // expected holds last MAC bytes in the order the cameras should come out, so both the selection
  // and the sorting are checked.
  struct Case {
    const char* name;
    std::vector<std::string> models, nics, macs;
    const char* order;
    std::vector<std::uint8_t> expected;
  };
  const Case cases[] = {
      {"all by mac", {}, {}, {}, "mac", {1, 2, 3, 4}},
      {"by serial", {}, {}, {}, "serial", {2, 1, 3, 4}},
      {"by ip as numbers", {}, {}, {}, "ip", {4, 2, 3, 1}},
      {"model pattern, case ignored", {"LV-1*"}, {}, {}, "mac", {1, 4}},
      {"two model patterns", {"LV-2*", "PLR-*"}, {}, {}, "mac", {2, 3}},
      {"adapter", {}, {"10.77.2.*"}, {}, "mac", {2}},
      {"mac pattern", {}, {}, {"02-4C-56-00-00-0[34]"}, "ip", {4, 3}},
      {"nothing matches", {"XYZ*"}, {}, {}, "mac", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // from and mask stay unset, since choosing cameras doesn't need them; CheckPlanRule is what
    // insists on a mask.
    PlanRule rule;
    rule.models = c.models;
    rule.nics = c.nics;
    rule.macs = c.macs;
    rule.order = c.order;
    std::vector<std::string> got;
    for (const auto& picked : SelectCameras(rule, cameras))
      got.push_back(picked.GetMacText());
    std::vector<std::string> expected;
    for (auto last : c.expected)
      expected.push_back(mac(last));
    EXPECT_EQ(expected, got);
  }
}

TEST(PlanRule, AddressesStepFromTheFirst) {
  PlanRule rule;
  rule.from = "10.77.1.250";
  rule.step = 2;
  rule.values.mask = "255.255.255.0";
  rule.values.gateway = "10.77.1.1";
  const std::vector<CDeviceEntry> picked = {
      camera({1, ipv4(1, 1, 1, 1)}), camera({2, ipv4(1, 1, 1, 2)}), camera({3, ipv4(1, 1, 1, 3)})};
  // Addresses are handed out in the order of the list, whatever the cameras hold now: entry n gets
  // the first address plus n times the step, so 250, 252 and 254.
  const auto entries = ExpandRule(rule, picked);
  ASSERT_EQ(3u, entries.size());
  EXPECT_EQ("10.77.1.250", entries[0].ip);
  EXPECT_EQ("10.77.1.252", entries[1].ip);
  EXPECT_EQ("10.77.1.254", entries[2].ip);
  EXPECT_EQ("10.77.1.1", entries[2].gateway);

  rule.from = "255.255.255.254";
  rule.step = 1;
  EXPECT_EQ("", ExpandRule(rule, picked)[1].ip);  // past the last address
}

TEST(PlanRule, UsageProblems) {
  // Each case changes one value of the good rule in the first row, so the message can only come
  // from that value. "10.0.0" is accepted because the sockets conversion reads it as 10.0.0.0.
  const struct {
    const char* from;
    long long step;
    const char* mask;
    const char* order;
    const char* problem;
  } cases[] = {
      {"10.0.0.1", 1, "255.0.0.0", "mac", ""},
      {"10.0.0", 1, "255.0.0.0", "mac", ""},  // the sockets conversion's short form
      {"ten", 1, "255.0.0.0", "mac", "--from: not an IPv4 address: ten"},
      {"10.0.0.1", 0, "255.0.0.0", "mac", "--step: a number from 1 to 65536"},
      {"10.0.0.1", 1, "", "mac", "a rule needs --mask"},
      {"10.0.0.1", 1, "255.0.0.0", "model", "--order: mac, serial or ip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    PlanRule rule;
    rule.from = c.from;
    rule.step = c.step;
    rule.values.mask = c.mask;
    rule.order = c.order;
    // No problem and an empty text are treated alike here, so the good rules can stand in the same
    // table.
    EXPECT_EQ(c.problem, CheckPlanRule(rule).value_or(""));
  }
}

// --- checks ----------------------------------------------------------------------

PlanEntry fixed(std::uint8_t last, const char* ip, const char* mask = "255.255.255.0",
                const char* gateway = "") {
  // The gateway is empty unless given, and an empty one is no problem. Port and DNS stay unset,
  // which means the camera keeps its own.
  PlanEntry entry;
  entry.mac = mac(last);
  entry.ip = ip;
  entry.mask = mask;
  entry.gateway = gateway;
  return entry;
}

TEST(PlanChecks, EveryKindOfProblem) {
  // Camera n holds 10.77.1.(19 + n), so camera 7 is at .26, the address the fourth row asks for.
  // There is no camera 9.
  const std::vector<CDeviceEntry> cameras = {
      camera({1, ipv4(10, 77, 1, 20)}), camera({2, ipv4(10, 77, 1, 21)}),
      camera({3, ipv4(10, 77, 1, 22)}), camera({4, ipv4(10, 77, 1, 23)}),
      camera({5, ipv4(10, 77, 1, 24)}), camera({6, ipv4(10, 77, 1, 25)}),
      camera({7, ipv4(10, 77, 1, 26)}), camera({8, ipv4(10, 77, 1, 27)}),
  };
  // Built by hand because fixed() would give it an address and a mask, which a DHCP row doesn't
  // take.
  PlanEntry dhcp;
  dhcp.mac = mac(7);
  dhcp.dhcp = true;
  const std::vector<PlanEntry> entries = {
      fixed(1, "10.77.1.50"),                                // fine
      fixed(2, "10.77.1.60"),                                // same address as the next
      fixed(3, "10.77.1.60"),                                //
      fixed(4, "10.77.1.26"),                                // held by camera 7...
      dhcp,                                                  // ...which leaves it after
      fixed(5, "10.77.1.0"),                                 // the form's 5008
      fixed(6, "10.77.1.70", "255.255.255.0", "10.77.2.1"),  // the form's 5013
      fixed(9, "10.77.1.80"),                                // not found by the search
      fixed(8, "10.77.1.99"),                                // answers a ping
      fixed(1, "10.77.1.51"),                                // listed twice
  };
  PlanCheckOptions options{"admin", true, [](const std::string& a) { return a != "10.77.1.99"; }};
  const auto rows = CheckPlan(entries, cameras, options);
  ASSERT_EQ(entries.size(), rows.size());
  // For a camera listed twice both rows are marked, the first included, since neither can be said
  // to be the intended one. The DHCP row has no problem although another row wants its camera's
  // address.
  const std::vector<std::vector<std::string>> expected = {
      {"camera listed more than once"},
      {"address 10.77.1.60 is also planned for 02-4c-56-00-00-03"},
      {"address 10.77.1.60 is also planned for 02-4c-56-00-00-02"},
      {"address 10.77.1.26 is in use by camera 02-4c-56-00-00-07"},
      {},
      {"Please input valid IP address."},
      {"Default gateway is invalid."},
      {"camera not found by the search"},
      {"IP address has existed, try other IP address please."},
      {"camera listed more than once"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i], rows[i].problems);
  }
  EXPECT_TRUE(HasProblems(rows));
  // The setting is filled in even for a row with problems. The password is left empty by the
  // check, so it can't come out with the rows.
  EXPECT_EQ("admin", rows[0].setting.adminName);
  EXPECT_TRUE(rows[0].setting.adminPassword.empty());
}

TEST(PlanChecks, CamerasThatMoveAwayFirstFreeTheirAddress) {
  // Camera 1 takes camera 2's address after camera 2 was moved; swapping back
  // in the other order would not be safe.
  const std::vector<CDeviceEntry> cameras = {camera({1, ipv4(10, 77, 1, 20)}),
                                             camera({2, ipv4(10, 77, 1, 21)})};
  PlanCheckOptions options{"admin", false, nullptr};
  // Camera 2 goes to .40 first, so by the second row .21 is no longer held. The search result
  // still shows it there, so the check has to take the earlier rows into account.
  EXPECT_FALSE(
      HasProblems(CheckPlan({fixed(2, "10.77.1.40"), fixed(1, "10.77.1.21")}, cameras, options)));
  // The same two rows the other way round: camera 1 would be sent to .21 while camera 2 still
  // answers on it.
  EXPECT_TRUE(
      HasProblems(CheckPlan({fixed(1, "10.77.1.21"), fixed(2, "10.77.1.40")}, cameras, options)));
}

TEST(PlanChecks, ACameraKeepsItsPortAndDnsUnlessTheRowGivesThem) {
  // The port is the last member of Cam, so the ones before it have to be given to reach it.
  const std::vector<CDeviceEntry> cameras = {
      camera({1, ipv4(10, 77, 1, 20), "LV", "S", ipv4(10, 77, 1, 1), 8080})};
  PlanCheckOptions options{"admin", false, nullptr};
  const auto kept = CheckPlan({fixed(1, "10.77.1.50")}, cameras, options);
  ASSERT_TRUE(kept[0].problems.empty());
  // A port other than 80 is kept as a custom one with its number as text; 80 has a flag of its
  // own, port80, as the row with a given port shows below.
  EXPECT_TRUE(kept[0].setting.portCustom);
  EXPECT_EQ("8080", kept[0].setting.httpPort);
  EXPECT_EQ("1.1.1.1", kept[0].setting.primaryDns);
  // "0.0.0.0" is what the form sent for an empty server: kept as empty.
  const std::vector<CDeviceEntry> unset = {[] {
    // The zeroed device has dns_auto 0, so its servers count as set by hand. Its MAC is
    // 00-00-00-00-00-01, outside camera()'s prefix, and the row below has to be given that MAC to
    // match.
    unsi_device d{};
    d.mac[5] = 1;
    d.address = ipv4(10, 77, 1, 20);
    std::strcpy(d.dns[0], "0.0.0.0");
    std::strcpy(d.dns[1], "0.0.0.0");
    return CDeviceEntry(d);
  }()};
  PlanEntry again = fixed(1, "10.77.1.51");
  again.mac = "00-00-00-00-00-01";
  const auto rows = CheckPlan({again}, unset, options);
  // The streamed front() is evaluated only when the expectation fails, and then the list has an
  // entry.
  EXPECT_TRUE(rows[0].problems.empty()) << rows[0].problems.front();
  EXPECT_EQ("", rows[0].setting.primaryDns);

  // The row's values win over the camera's 8080 and 1.1.1.1.
  PlanEntry given = fixed(1, "10.77.1.50");
  given.port = "80";
  given.dns = "9.9.9.9";
  const auto changed = CheckPlan({given}, cameras, options);
  EXPECT_TRUE(changed[0].setting.port80);
  EXPECT_EQ("9.9.9.9", changed[0].setting.primaryDns);
}

// The empty name gets its own message, not the one about length. "ad_min" is long enough, so it is
// the underscore that is refused.
TEST(PlanChecks, CredentialsAreCheckedOnceWithTheFormsMessages) {
  EXPECT_FALSE(CheckCredentials("admin", "secret1"));
  EXPECT_EQ("Please input valid Administrator name.", CheckCredentials("", "secret1").value_or(""));
  EXPECT_EQ("Administrator password must be set 5 to 28 characters.",
            CheckCredentials("admin", "abc").value_or(""));
  EXPECT_EQ("Administrator name is invalid. Please input following characters:0~9 or a~z or A~Z.",
            CheckCredentials("ad_min", "secret1").value_or(""));
}

TEST(PlanOutput, DryRunFormsCarryEveryProblem) {
  const std::vector<CDeviceEntry> cameras = {camera({1, ipv4(10, 77, 1, 20)})};
  PlanCheckOptions options{"admin", false, nullptr};
  // One row has a known camera and a bad address, the other a camera that isn't there, so the
  // output is checked with and without a device behind the row.
  const auto rows = CheckPlan({fixed(1, "10.77.1.0"), fixed(9, "10.77.1.5")}, cameras, options);
  const auto json = nlohmann::json::parse(FormatPlan(rows, "json"));
  ASSERT_EQ(2u, json.size());
  EXPECT_EQ("10.77.1.20", json[0]["old_ip"]);
  EXPECT_EQ("10.77.1.0", json[0]["new_ip"]);
  EXPECT_EQ("10.77.1.1", json[0]["nic"]);
  EXPECT_EQ(std::vector<std::string>{"Please input valid IP address."},
            json[0]["problems"].get<std::vector<std::string>>());
  // A camera that wasn't found still has the old_ip key, with an empty text, so a reader of the
  // JSON needn't test for it.
  EXPECT_EQ("", json[1]["old_ip"]);
  const std::string csv = FormatPlan(rows, "csv");
  // The header must be the very start of the output, and its column names are fixed here for
  // scripts that read them.
  EXPECT_EQ(0u, csv.find("mac,nic,old_ip,new_ip,mask,gateway,dns,http_port,problems\n"));
  EXPECT_NE(std::string::npos, csv.find("camera not found by the search"));
}

// --- checked settings -------------------------------------------------------------

TEST(VerifyValues, WhatCountsAsApplied) {
  DeviceStruct sent;
  sent.useFixedIp = true;
  // The leading zeros are typed as in a form and must be read as decimal: 010 and 050 are 10 and
  // 50. Read as octal they would be 8 and 40, and the check would wait for an address the camera
  // never shows.
  sent.ipAddress = "010.77.1.050";
  sent.subnetMask = "255.255.255.0";
  sent.dnsManual = true;
  sent.primaryDns = "8.8.8.8";
  sent.portCustom = true;
  sent.httpPort = "8080";
  const ExpectedValues expected = ExpectedOf(sent);
  EXPECT_EQ("10.77.1.50", expected.ip);
  // No second server was set, and an unset one is expected as 0.0.0.0.
  EXPECT_EQ("0.0.0.0", expected.secondary_dns);
  EXPECT_EQ(8080, expected.port);

  auto seen = [](unsi_address address, std::uint8_t dhcp, const char* dns1, const char* dns2,
                 std::uint16_t port) {
    unsi_device d{};
    d.address = address;
    d.subnet_mask = ipv4(255, 255, 255, 0);
    d.gateway = ipv4(10, 77, 1, 1);
    d.dhcp = dhcp;
    std::strcpy(d.dns[0], dns1);
    std::strcpy(d.dns[1], dns2);
    d.http_port = port;
    return CDeviceEntry(d);
  };
  const struct {
    const char* name;
    CDeviceEntry camera;
    bool shows;
  } cases[] = {
      {"applied", seen(ipv4(10, 77, 1, 50), 0, "8.8.8.8", "0.0.0.0", 8080), true},
      {"applied, empty second DNS", seen(ipv4(10, 77, 1, 50), 0, "8.8.8.8", "", 8080), true},
      {"old address", seen(ipv4(10, 77, 1, 20), 0, "8.8.8.8", "", 8080), false},
      {"old port", seen(ipv4(10, 77, 1, 50), 0, "8.8.8.8", "", 80), false},
      {"old DNS", seen(ipv4(10, 77, 1, 50), 0, "1.1.1.1", "", 8080), false},
      {"DHCP on", seen(ipv4(10, 77, 1, 50), 1, "8.8.8.8", "", 8080), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shows, ShowsValues(c.camera, expected));
  }

  // With DHCP the new address can't be known beforehand, so the check waits for the flags and the
  // port and for any address at all.
  DeviceStruct to_dhcp;
  to_dhcp.useDhcp = true;
  to_dhcp.dnsAuto = true;
  to_dhcp.port80 = true;
  const ExpectedValues dhcp = ExpectedOf(to_dhcp);
  unsi_device d{};
  d.dhcp = 1;
  d.dns_auto = 1;
  d.http_port = 80;
  EXPECT_FALSE(ShowsValues(CDeviceEntry(d), dhcp));  // no address yet
  d.address = ipv4(10, 77, 1, 123);
  EXPECT_TRUE(ShowsValues(CDeviceEntry(d), dhcp));
}

// --- doctor ---------------------------------------------------------------------

TEST(Doctor, FindingsFromWhatWasMeasured) {
  DoctorInput input;
  // The first adapter supplies the rp_filter finding. The second can't get broadcast replies and
  // gives the reason as text, which must become a finding instead of being lost.
  DoctorAdapter a1{"lvpc1", "10.77.1.1", "255.255.255.0", "0.0.0.0", true, "", 0, 1, 4, 1};
  DoctorAdapter a2{
      "lvpc2", "10.77.2.1", "255.255.255.0", "0.0.0.0", false, "no permission", 0, 1, 1, 0};
  input.adapters = {a1, a2};
  // The columns are MAC, camera address, adapter address and mask. The first camera is outside its
  // adapter's subnet, the third and fourth share an address, and the second and fifth are in order
  // and must give no finding.
  input.cameras = {
      {"02-00-00-00-00-01", "192.168.0.10", "10.77.1.1", "255.255.255.0"},
      {"02-00-00-00-00-02", "10.77.1.2", "10.77.1.1", "255.255.255.0"},
      {"02-00-00-00-00-03", "10.77.1.3", "10.77.1.1", "255.255.255.0"},
      {"02-00-00-00-00-04", "10.77.1.3", "10.77.1.1", "255.255.255.0"},
      {"02-00-00-00-00-05", "10.77.2.9", "10.77.2.1", "255.255.255.0"},
  };
  // The granted size is twice rmem_max, since Linux doubles the requested buffer and reports the
  // doubled value. For so few cameras it is ample, and no buffer finding may appear yet.
  input.granted_receive_buffer = 425984;
  input.rmem_max = 212992;
  // 10.77.1.4 answers a ping and 10.77.1.5 is a known neighbour: 10.77.1.6 is free.
  input.is_free = [](const std::string& a) { return a != "10.77.1.4"; };
  input.neighbours = {"10.77.1.5"};
  const auto findings = Diagnose(input);
  std::vector<std::string> kinds;
  for (const auto& f : findings)
    kinds.push_back(f.kind + "@" + f.adapter);
  // Adapter findings come first, for both adapters, and then the camera ones. The numbered lookups
  // below depend on this order.
  EXPECT_EQ((std::vector<std::string>{"rp_filter@lvpc1", "broadcast replies@lvpc2",
                                      "wrong subnet@lvpc1", "duplicate address@lvpc1"}),
            kinds);
  EXPECT_EQ("02-00-00-00-00-01", findings[2].mac);
  // The search goes upwards from the start of the subnet: .1 is the adapter, .2 and .3 belong to
  // cameras, .4 fails the probe and .5 is the neighbour.
  EXPECT_EQ("10.77.1.6", findings[2].suggestion);
  // Two cameras on one address make one finding that names both, not one each.
  EXPECT_NE(std::string::npos, findings[3].text.find("02-00-00-00-00-03, 02-00-00-00-00-04"));

  // Too many cameras for the receive buffer.
  input.adapters[0].answers = 300;
  // The buffer now holds 200 replies by the tool's own estimate, against 300 answers on the first
  // adapter. The other findings remain, and this one is added after them.
  input.granted_receive_buffer = 200 * kBytesPerReply;
  EXPECT_EQ("receive buffer", Diagnose(input).back().kind);
}

TEST(Doctor, FreeAddressesSkipTheAdapterItsGatewayAndUsedOnes) {
  DoctorAdapter adapter;
  adapter.address = "10.0.0.1";
  adapter.mask = "255.255.255.248";
  adapter.gateway = "10.0.0.2";
  EXPECT_EQ((std::vector<std::string>{"10.0.0.4", "10.0.0.6"}),
            FreeAddresses(adapter, {"10.0.0.3", "10.0.0.5"}, 5));
  // Linux applies the larger of the setting for all interfaces and the interface's own, so a 0 on
  // the interface doesn't switch off a 1 set for all, while a 2 overrides it.
  EXPECT_EQ(1, EffectiveRpFilter(1, 0));
  EXPECT_EQ(2, EffectiveRpFilter(1, 2));
  // Only the masked parts are compared: .7 falls into the block starting at .0 and .8 begins the
  // next. The broadcast address .7 counts as inside, so FreeAddresses has to leave it out itself.
  EXPECT_TRUE(InSubnet("10.0.0.7", "10.0.0.1", "255.255.255.248"));
  EXPECT_FALSE(InSubnet("10.0.0.8", "10.0.0.1", "255.255.255.248"));
}

}  // namespace
}  // namespace lorvane::cli
