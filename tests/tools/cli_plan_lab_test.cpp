// lorvane-cli's installer commands run inside the lab's pc namespace against
// lorvane-camsim: plans from a CSV file and from a rule applied to cameras on two
// adapters, a dry run that sends nothing, a refusal that stops a plan, checked
// settings that tell an applied setting from a kept one, and doctor's findings.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/support/netns_lab.h"
#include "tests/tools/cli_process.h"

namespace lorvane::test {
namespace {

// The camsim() helper appends these to the options of the simulators it starts. They have to match
// the "--user admin" in the commands and the password in kPassword, or a simulated camera would be
// given credentials other than its own.
const std::vector<std::string> kCredentials = {"--admin-user", "admin", "--admin-password",
                                               "secret1"};
// The password reaches the command through its environment, not its arguments. Tests that pass {}
// instead run the command without one.
const std::vector<std::string> kPassword = {"LORVANE_PASSWORD=secret1"};

// Simulators are numbered from 1, so adapter 1 is lvpc1 with 10.77.1.x addresses and adapter 2
// uses 10.77.2.x. Reports list adapters from index 0.
class PlanLab : public NetnsLab {
 protected:
  int adapters() const override { return 2; }

  // Passing env replaces the default rather than adding to it, so {} takes LORVANE_PASSWORD away.
  CliResult cli(const std::vector<std::string>& args,
                const std::vector<std::string>& env = kPassword,
                std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    return RunCli(lab().pc_namespace(), args, env, lab().scratch(), "", timeout);
  }

  // The options are taken by value because the credentials are appended to them. The caller owns
  // the returned handle and keeps it while the commands run and the logs are read.
  std::unique_ptr<Camsim> camsim(int adapter, std::vector<std::string> options) {
    options.insert(options.end(), kCredentials.begin(), kCredentials.end());
    options.push_back("--quiet");
    return lab().start_camsim(adapter, options);
  }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = lab().scratch() + "/" + name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to a command. A name used twice in one test overwrites the
    // earlier file.
    std::ofstream(path) << text;
    return path;
  }

  std::string cameras_file(const nlohmann::json& cameras) {
    // The counter gives cameras1.json, cameras2.json and so on, so two simulators in one test
    // never share a file.
    return write("cameras" + std::to_string(++files_) + ".json",
                 nlohmann::json{{"cameras", cameras}}.dump());
  }

  // MAC text to device address, as one search sees them.
  std::map<std::string, std::string> addresses() {
    // A search needs no password, hence the empty environment. It reads the addresses afresh from
    // the simulators, independently of what a plan reported about itself.
    const auto r = cli({"discover", "--timeout", "2", "--format", "json"}, {});
    EXPECT_EQ(0, r.exit_code) << r.err;
    std::map<std::string, std::string> out;
    // The map keeps one address per MAC, so its size counts distinct cameras and a camera listed
    // twice would show up once.
    for (const auto& j : nlohmann::json::parse(r.out))
      out[j["mac"]] = j["ip"];
    return out;
  }

 private:
  int files_ = 0;
};

// The index becomes the last byte in lower-case hex, so mac_of("02-61-01", 10) is
// 02-61-01-00-00-0a, not -10. Two digits hold up to 255.
std::string mac_of(const char* prefix, int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%s-00-00-%02x", prefix, i);
  return text;
}

nlohmann::json camera(const std::string& mac, const std::string& ip, nlohmann::json more = {}) {
  nlohmann::json j = {
      {"mac", mac}, {"ip", ip}, {"mask", "255.255.255.0"}, {"gateway", "10.77.1.1"}};
  // The extra keys are written last, so they can override a default as well as add a simulator
  // switch such as refuse_commands. The default argument is a null value, which has no items to
  // loop over.
  for (const auto& [key, value] : more.items())
    j[key] = value;
  return j;
}

TEST_F(PlanLab, UsageAndCredentialProblemsSendNothing) {
  auto cameras = camsim(1, {"--count", "1"});
  // The one row is valid and needs no mask, so a failure below comes from the options or the
  // credentials and not from the plan file.
  const std::string csv = write("plan.csv", "mac,ip\n02-4c-56-00-00-01,dhcp\n");
  // err is looked for as a substring, and an empty one is found in any text, so those cases check
  // the exit code alone.
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* err;
  };
  // Exit code 2 marks a usage problem, including a file that can't be read, while 3 marks values
  // the form refuses, here a two-character name. /dev/zero never ends, so that case passes only if
  // reading stops at the size limit.
  const std::vector<Case> cases = {
      {{"plan", "--help"}, 0, ""},
      {{"doctor", "--help"}, 0, ""},
      {{"plan", "--user", "admin"}, 2, "either --csv FILE or a rule"},
      {{"plan", "--user", "admin", "--csv", csv, "--from", "10.0.0.1"}, 2, "either --csv"},
      {{"plan", "--user", "admin", "--csv", csv, "--model", "LV*"}, 2, "belong to a rule"},
      {{"plan", "--user", "admin", "--from", "10.0.0.1"}, 2, "a rule needs --mask"},
      {{"plan", "--user", "admin", "--from", "10.0.0.1", "--mask", "255.0.0.0", "--order", "x"},
       2,
       ""},
      {{"plan", "--user", "admin", "--csv", "/no/such/file"}, 2, "cannot read /no/such/file"},
      {{"plan", "--user", "admin", "--csv", "/dev/zero"}, 2, "/dev/zero: larger than 16 MiB"},
      {{"plan", "--user", "ad", "--csv", csv, "--dry-run"},
       3,
       "Administrator name must be set 5 to 28 characters."},
      {{"doctor", "--nic", "10.77.1"}, 2, "--nic: not an IPv4 address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    const auto r = cli(c.args);
    EXPECT_EQ(c.exit_code, r.exit_code) << r.err;
    EXPECT_NE(std::string::npos, r.err.find(c.err)) << r.err;
  }
  // A password the form refuses stops the plan before the search.
  const auto weak = cli({"plan", "--user", "admin", "--csv", csv}, {"LORVANE_PASSWORD=abc"});
  // "abc" is shorter than the five characters required. The code is the same 3 as for the bad name
  // above, although this run has no --dry-run.
  EXPECT_EQ(3, weak.exit_code);
  EXPECT_EQ("lorvane-cli plan: Administrator password must be set 5 to 28 characters.\n", weak.err);
  // "network" logs setting commands and "enquiry" logs searches. Both are read after the last
  // command, so a single packet of either kind from an earlier case would fail here too.
  EXPECT_TRUE(cameras->log_of("network").empty());
  EXPECT_TRUE(cameras->log_of("enquiry").empty());
}

TEST_F(PlanLab, CsvAndRulePlansGiveTwentyCamerasTheirAddresses) {
  // Addresses count up from --first-ip, so camera i starts at 192.168.0.(19 + i), which puts
  // camera 10 at .29. The second simulator starts at .40 to keep the two ranges apart.
  auto first =
      camsim(1, {"--count", "10", "--mac-prefix", "02-61-01", "--first-ip", "192.168.0.20"});
  auto second =
      camsim(2, {"--count", "10", "--mac-prefix", "02-62-02", "--first-ip", "192.168.0.40"});

  // Adapter 1 by a CSV file, in reverse MAC order, the last camera by DHCP.
  std::string csv = "mac,ip,mask,gateway,dns1\n";
  // Camera i gets 10.77.1.(100 + i). Running downwards makes file order differ from MAC order, so
  // the first result line can show which of them the plan follows.
  for (int i = 10; i >= 2; --i)
    csv += mac_of("02-61-01", i) + ",10.77.1." + std::to_string(100 + i) +
           ",255.255.255.0,10.77.1.1,10.77.1.1\n";
  // This row has two fields under a five-column header: trailing columns may be left out.
  csv += mac_of("02-61-01", 1) + ",dhcp\n";
  const auto by_csv =
      cli({"plan", "--csv", write("plan.csv", csv), "--user", "admin", "--format", "csv"});
  ASSERT_EQ(0, by_csv.exit_code) << by_csv.out << by_csv.err;
  const auto csv_lines = Lines(by_csv.out);
  ASSERT_EQ(11u, csv_lines.size()) << by_csv.out;
  EXPECT_EQ("mac,old_ip,new_ip,status,message", csv_lines[0]);
  EXPECT_EQ(mac_of("02-61-01", 10) + ",192.168.0.29,10.77.1.110,verified,Setting is OK.",
            csv_lines[1]);

  // Adapter 2 by a rule: only the cameras behind it, by MAC, every second address.
  const auto by_rule =
      cli({"plan", "--from", "10.77.2.50", "--step", "2", "--mask", "255.255.255.0", "--gateway",
           "10.77.2.1", "--nic", "10.77.2.*", "--user", "admin", "--format", "json"});
  ASSERT_EQ(0, by_rule.exit_code) << by_rule.out << by_rule.err;
  const auto results = nlohmann::json::parse(by_rule.out);
  ASSERT_EQ(10u, results.size());
  for (const auto& r : results)
    EXPECT_EQ("verified", r["status"]) << r.dump();

  const auto seen = addresses();
  ASSERT_EQ(20u, seen.size());
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    // Camera 1 was set to DHCP, so it has no planned address and is checked after the loop.
    if (i > 1) {
      EXPECT_EQ("10.77.1." + std::to_string(100 + i), seen.at(mac_of("02-61-01", i)));
    }
    EXPECT_EQ("10.77.2." + std::to_string(50 + 2 * (i - 1)), seen.at(mac_of("02-62-02", i)));
  }
  EXPECT_EQ("192.168.0.20", seen.at(mac_of("02-61-01", 1)));  // DHCP kept the address here
  // One setting command per camera over both plans, so nothing was sent twice.
  EXPECT_EQ(20u, first->log_of("network").size() + second->log_of("network").size());
}

TEST_F(PlanLab, DryRunReportsEveryProblemAndSendsNothing) {
  auto cameras = camsim(1, {"--cameras", cameras_file(nlohmann::json::array({
                                             camera("02-63-01-00-00-01", "10.77.1.20"),
                                             camera("02-63-01-00-00-02", "10.77.1.21"),
                                             camera("02-63-01-00-00-03", "10.77.1.22"),
                                             camera("02-63-01-00-00-04", "10.77.1.23"),
                                             camera("02-63-01-00-00-05", "10.77.1.24"),
                                             camera("02-63-01-00-00-06", "10.77.1.25"),
                                         }))});
  const std::string csv =
      "mac,ip,mask,gateway\n"
      "02-63-01-00-00-01,10.77.1.60,255.255.255.0,10.77.1.1\n"  // also given to the next
      "02-63-01-00-00-02,10.77.1.60,255.255.255.0,10.77.1.1\n"
      "02-63-01-00-00-03,10.77.1.25,255.255.255.0,10.77.1.1\n"   // camera 6 holds it
      "02-63-01-00-00-04,10.77.1.2,255.255.255.0,10.77.1.1\n"    // answers a ping
      "02-63-01-00-00-05,10.77.1.70,255.255.255.0,10.77.2.1\n"   // the form's gateway rule
      "02-63-01-00-00-99,10.77.1.80,255.255.255.0,10.77.1.1\n"   // not found
      "02-63-01-00-00-06,10.77.1.90,255.255.255.0,10.77.1.1\n";  // fine
  // A dry run works without a password, so the environment is empty. The ping check is asked for
  // here because the fourth row depends on it.
  const auto r = cli({"plan", "--csv", write("plan.csv", csv), "--user", "admin", "--dry-run",
                      "--ping-check", "--format", "json"},
                     {});
  // The exit code reports the problems, yet stdout still carries the complete JSON report.
  EXPECT_EQ(3, r.exit_code) << r.err;
  const auto rows = nlohmann::json::parse(r.out);
  ASSERT_EQ(7u, rows.size());
  // Lists are compared whole, so a second, unexpected problem in a row fails as well. The two rows
  // that clash each name the other camera.
  const std::vector<std::vector<std::string>> expected = {
      {"address 10.77.1.60 is also planned for 02-63-01-00-00-02"},
      {"address 10.77.1.60 is also planned for 02-63-01-00-00-01"},
      {"address 10.77.1.25 is in use by camera 02-63-01-00-00-06"},
      {"IP address has existed, try other IP address please."},
      {"Default gateway is invalid."},
      {"camera not found by the search"},
      {},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i], rows[i]["problems"].get<std::vector<std::string>>());
  }
  EXPECT_EQ("10.77.1.20", rows[0]["old_ip"]);

  // Without --dry-run the same plan is refused whole.
  const auto applied = cli({"plan", "--csv", write("plan2.csv", csv), "--user", "admin"});
  EXPECT_EQ(3, applied.exit_code);
  EXPECT_NE(std::string::npos, applied.err.find("nothing was sent")) << applied.err;
  // The log covers both runs, the dry one and the refused one. The last row had no problem of its
  // own, and even that one was not sent.
  EXPECT_TRUE(cameras->log_of("network").empty());
}

TEST_F(PlanLab, ARefusalStopsThePlanUnlessKeepGoing) {
  const auto file = cameras_file(nlohmann::json::array({
      camera("02-64-01-00-00-01", "10.77.1.20"),
      camera("02-64-01-00-00-02", "10.77.1.21", {{"refuse_commands", true}}),
      camera("02-64-01-00-00-03", "10.77.1.22"),
  }));
  auto cameras = camsim(1, {"--cameras", file});
  // The second run changes the address by position, so --from's value has to stay at index 2.
  const std::vector<std::string> rule = {"plan",   "--from",        "10.77.1.100",
                                         "--mask", "255.255.255.0", "--user",
                                         "admin",  "--format",      "csv"};
  const auto stopped = cli(rule);
  EXPECT_EQ(4, stopped.exit_code) << stopped.err;
  EXPECT_EQ((std::vector<std::string>{
                "mac,old_ip,new_ip,status,message",
                "02-64-01-00-00-01,10.77.1.20,10.77.1.100,verified,Setting is OK.",
                "02-64-01-00-00-02,10.77.1.21,10.77.1.101,refused,Setting is failed.",
                "02-64-01-00-00-03,10.77.1.22,10.77.1.102,not sent,the plan stopped at "
                "02-64-01-00-00-02"}),
            Lines(stopped.out));
  // Camera 1 and the refusing camera 2 each got a command. Camera 3 appears in the report but was
  // never contacted.
  EXPECT_EQ(2u, cameras->log_of("network").size());

  auto args = rule;
  args[2] = "10.77.1.110";
  args.push_back("--keep-going");
  const auto kept_going = cli(args);
  // Going on doesn't hide the refusal: camera 2 refuses again and the exit code is still 4.
  EXPECT_EQ(4, kept_going.exit_code) << kept_going.out << kept_going.err;
  const auto lines = Lines(kept_going.out);
  ASSERT_EQ(4u, lines.size()) << kept_going.out;
  EXPECT_EQ("02-64-01-00-00-03,10.77.1.22,10.77.1.112,verified,Setting is OK.", lines[3]);
}

TEST_F(PlanLab, VerifyTellsAnAppliedSettingFromAKeptOne) {
  // A camera with keep_settings acknowledges the command but goes on showing its old values, which
  // only a later search can reveal.
  auto cameras = camsim(
      1, {"--cameras", cameras_file(nlohmann::json::array({
                           camera("02-65-01-00-00-01", "10.77.1.20"),
                           camera("02-65-01-00-00-02", "10.77.1.21", {{"keep_settings", true}}),
                       }))});
  auto set = [&](const char* mac, const char* ip) {
    return cli({"set-network", "--mac", mac, "--user", "admin", "--ip", ip, "--mask",
                "255.255.255.0", "--dns", "10.77.1.1", "--port", "8080", "--verify",
                "--verify-timeout", "3"});
  };
  const auto applied = set("02-65-01-00-00-01", "10.77.1.50");
  EXPECT_EQ(0, applied.exit_code) << applied.err;
  EXPECT_EQ("Setting is OK.\nverified\n", applied.out);

  const auto kept = set("02-65-01-00-00-02", "10.77.1.51");
  // The acknowledgement stays on stdout and the failed check goes to stderr, with a code of its
  // own so that a script can tell it from the refusal's 4.
  EXPECT_EQ(6, kept.exit_code);
  EXPECT_EQ("Setting is OK.\n", kept.out);
  EXPECT_EQ("acknowledged, not seen with the new values (last seen as 10.77.1.21)\n", kept.err);

  // Without --verify the acknowledgement is all that is reported.
  const auto unchecked =
      cli({"set-network", "--mac", "02-65-01-00-00-02", "--user", "admin", "--dhcp"});
  EXPECT_EQ(0, unchecked.exit_code);
  // One command for each of the three calls: checking a setting searches again but doesn't resend
  // it.
  EXPECT_EQ(3u, cameras->log_of("network").size());
}

TEST_F(PlanLab, DoctorFindsWrongSubnetsDuplicatesAndStrictReversePathFiltering) {
  // The first camera lies outside the adapter's 10.77.1.x subnet, and the other two share one
  // address to make the duplicate.
  auto first = camsim(1, {"--cameras", cameras_file(nlohmann::json::array({
                                           camera("02-66-01-00-00-01", "192.168.0.10"),
                                           camera("02-66-01-00-00-02", "10.77.1.30"),
                                           camera("02-66-01-00-00-03", "10.77.1.30"),
                                       }))});
  auto second = camsim(2, {"--count", "2", "--mac-prefix", "02-66-02", "--first-ip", "10.77.2.10"});
  // The test body runs inside the pc namespace: this is the lab's own setting.
  std::ofstream("/proc/sys/net/ipv4/conf/lvpc1/rp_filter") << "1\n";

  const auto r = cli({"doctor", "--format", "json"}, {});
  // Findings are a result and not a failure, so the exit code is 0 although three are expected
  // below.
  ASSERT_EQ(0, r.exit_code) << r.err;
  const auto report = nlohmann::json::parse(r.out);
  ASSERT_EQ(2u, report["adapters"].size()) << r.out;
  const auto& a1 = report["adapters"][0];
  EXPECT_EQ("lvpc1", a1["name"]);
  EXPECT_EQ(true, a1["broadcast_replies"]);
  EXPECT_EQ(1, a1["enquiries_sent"]);
  EXPECT_EQ(3, a1["cameras"]);
  // The engine's own counts, exactly what the simulators logged (was inferred).
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& a = report["adapters"][i];
    // The report's first adapter belongs to the simulator started on adapter 1, so the index picks
    // the matching log.
    const auto enquiries = (i == 0 ? first : second)->log_of("enquiry");
    // Each logged enquiry carries the number of replies it caused, and an entry without that field
    // counts as none. Their sum must equal the datagrams the adapter received, so a lost or
    // doubled one shows.
    std::size_t replies = 0;
    for (const auto& e : enquiries)
      replies += e.value("replies", std::size_t{0});
    EXPECT_EQ(enquiries.size(), a["enquiries_sent"].get<std::size_t>());
    EXPECT_EQ(replies, a["datagrams_received"].get<std::size_t>());
    EXPECT_EQ(replies, a["replies_read"].get<std::size_t>());
    EXPECT_EQ(0, a["malformed"]);
    EXPECT_EQ(0, a["dropped"]);
  }
  EXPECT_EQ(1, a1["rp_filter"]);
  EXPECT_EQ(2, report["adapters"][1]["cameras"]);
  // The strict setting was written for lvpc1 alone, so the second adapter must still report 0.
  EXPECT_EQ(0, report["adapters"][1]["rp_filter"]);

  std::vector<std::string> kinds;
  for (const auto& f : report["findings"])
    kinds.push_back(f["kind"].get<std::string>() + "@" + f["adapter"].get<std::string>());
  // The order is part of the check: the adapter's own finding comes before those about cameras.
  // The lookup of findings[1] below depends on it.
  EXPECT_EQ((std::vector<std::string>{"rp_filter@lvpc1", "wrong subnet@lvpc1",
                                      "duplicate address@lvpc1"}),
            kinds)
      << r.out;
  const auto& wrong = report["findings"][1];
  EXPECT_EQ("02-66-01-00-00-01", wrong["mac"]);
  // Inside the adapter's subnet, and neither the adapter nor the simulator's host.
  const std::string free = wrong["suggestion"];
  // A find result of 0 means the text starts with the prefix, not merely contains it.
  EXPECT_EQ(0u, free.find("10.77.1.")) << free;
  EXPECT_NE("10.77.1.1", free);
  EXPECT_NE("10.77.1.2", free);

  const auto table = cli({"doctor"}, {});
  EXPECT_EQ(0, table.exit_code);
  EXPECT_NE(std::string::npos, table.out.find("wrong subnet")) << table.out;
}

}  // namespace
}  // namespace lorvane::test
