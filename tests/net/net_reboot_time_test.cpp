// reboot and set_time of the camera module against lorvane-camsim over real UDP.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "discovery/unsi.h"
#include "tests/net/command_lab.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kIdPass = "aW5zdGFsbGVyOnB3";  // "installer:pw"

// The user is always the one the simulator is started with, so the password alone decides whether
// a known camera accepts.
unsi::network_setting reboot_of(const char* mac, const char* password) {
  unsi::network_setting s;
  parse_mac(mac, s.mac);
  s.user = "installer";
  s.password = password;
  return s;
}

// Credentials are filled in on purpose: the exact comparison of the sent bytes would show them if
// set_time put them on the wire.
unsi::time_setting time_of(const char* mac, std::int64_t time, std::int64_t zone) {
  unsi::time_setting s;
  parse_mac(mac, s.mac);
  s.user = "installer";
  s.password = "pw";
  s.time = time;
  s.time_zone = zone;
  return s;
}

// Runs with a fixed local time zone (Japan: UTC+9, no summer time) and puts
// the old one back.
class FixedZone {
 public:
  FixedZone() {
    // The text is copied before setenv runs, because the pointer from getenv may not survive a
    // change of the variable.
    if (const char* tz = std::getenv("TZ"))
      old_ = tz;
    // Kept apart from old_, so that a variable that was absent can be told from one set to empty
    // text.
    had_ = std::getenv("TZ") != nullptr;
    // POSIX counts the offset westwards, so minus 9 means nine hours ahead of UTC. The C library
    // takes the change over with tzset.
    setenv("TZ", "JST-9", 1);
    tzset();
  }
  ~FixedZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

class RebootTimeLab : public CommandLab {
 protected:
  void SetUp() override {
    CommandLab::SetUp();
    // A skip in the base SetUp returns from that method only, so without this check the code below
    // would go on using a lab that was skipped.
    if (IsSkipped())
      return;
    const std::string cameras = lab().scratch() + "/cameras.json";
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before the simulator starts. It holds one camera that answers, one that stays mute to
    // commands and one PLR model.
    std::ofstream(cameras) << R"({"cameras": [
        {"mac": "02-10-06-00-00-01", "model": "LV-100"},
        {"mac": "02-10-06-00-00-02", "model": "LV-200", "mute_commands": true},
        {"mac": "0a-10-06-00-00-03", "model": "PLR-7"}]})";
    camsim_ = lab().start_camsim(
        1, {"--cameras", cameras, "--admin-user", "installer", "--admin-password", "pw"});
  }
  void TearDown() override {
    // The simulator goes before the lab it runs in; left to the member's destructor, it would
    // outlive the base TearDown.
    camsim_.reset();
    CommandLab::TearDown();
  }

  unsi::ip_address every_adapter() const { return unsi::make_ipv4(0, 0, 0, 0); }
  std::unique_ptr<Camsim> camsim_;
};

TEST_F(RebootTimeLab, RebootAnswersAndItsExactBytes) {
  auto framework = unsi::instance();
  const auto id = unsi::builtin_module_id();
  EXPECT_EQ(0, framework->reboot(id, every_adapter(), reboot_of("02-10-06-00-00-01", "pw")));
  auto requests = camsim_->log_of("reboot");
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(wire_hex(std::string("SETMAC:02-10-06-00-00-01|REBOOT:ON|IDPASS:") + kIdPass + "|"),
            requests[0]["hex"]);
  // The first command to this camera cost one enquiry. The log counts add up through the test, so
  // the order of the steps matters.
  EXPECT_EQ(1u, camsim_->log_of("enquiry").size());

  EXPECT_EQ(10101, framework->reboot(id, every_adapter(), reboot_of("02-10-06-00-00-01", "no")));
  EXPECT_EQ(1u, camsim_->log_of("enquiry").size()) << "the model was already known";

  // Upper-case MAC text for the PLR model; its answer still matches.
  EXPECT_EQ(0, framework->reboot(id, every_adapter(), reboot_of("0a-10-06-00-00-03", "pw")));
  EXPECT_EQ("0A-10-06-00-00-03", camsim_->log_of("reboot").back()["target"]);

  // Counted afresh, so that the check below measures the unknown camera's enquiry alone, whatever
  // the PLR camera needed.
  const std::size_t enquiries = camsim_->log_of("enquiry").size();
  EXPECT_EQ(10102, framework->reboot(id, every_adapter(), reboot_of("02-10-06-00-00-09", "pw")));
  EXPECT_EQ(enquiries + 1, camsim_->log_of("enquiry").size());
  EXPECT_EQ(3u, camsim_->log_of("reboot").size()) << "nothing sent to an unknown camera";

  const auto begin = std::chrono::steady_clock::now();
  // The mute camera gives the same 10102 as the unknown one. What differs is that the request is
  // sent, raising the log from 3 to 4, and that the call waits at least 9 s for an answer.
  EXPECT_EQ(10102, framework->reboot(id, every_adapter(), reboot_of("02-10-06-00-00-02", "pw")));
  EXPECT_GE(std::chrono::steady_clock::now() - begin, 9s);
  EXPECT_EQ(4u, camsim_->log_of("reboot").size());
}

TEST_F(RebootTimeLab, TimeCarriesThirteenDigitsOfLocalTimeAndNoCredentials) {
  // Must stand before the first set_time, since the digits sent follow the process's local zone.
  FixedZone japan;
  auto framework = unsi::instance();
  const auto id = unsi::builtin_module_id();
  // 2021-03-03 20:06:07 UTC is Thursday 4 March 2021, 05:06:07 in Japan.
  const std::int64_t when = 1614801967;
  EXPECT_EQ(0, framework->set_time(id, every_adapter(), time_of("02-10-06-00-00-01", when, 540)));
  const auto requests = camsim_->log_of("time");
  ASSERT_EQ(1u, requests.size());
  // The first twelve digits read 21-03-04 05:06:07, the Japanese local time; a thirteenth follows.
  EXPECT_EQ(wire_hex("SETMAC:02-10-06-00-00-01|TIME:2103040506075|TIMEZONE:540|DTFORMAT:ymd|"),
            requests[0]["hex"]);

  // Only the TIMEZONE field changes: the digits come from the process's zone and not from the zone
  // in the setting, so they stay the same for -300.
  EXPECT_EQ(0, framework->set_time(id, every_adapter(), time_of("02-10-06-00-00-01", when, -300)));
  EXPECT_EQ(wire_hex("SETMAC:02-10-06-00-00-01|TIME:2103040506075|TIMEZONE:-300|DTFORMAT:ymd|"),
            camsim_->log_of("time").back()["hex"]);

  const std::size_t enquiries = camsim_->log_of("enquiry").size();
  EXPECT_EQ(10302, framework->set_time(id, every_adapter(), time_of("02-10-06-00-00-09", when, 0)));
  EXPECT_EQ(enquiries + 1, camsim_->log_of("enquiry").size());
  // Still the two earlier requests: the unknown camera was enquired for but sent no time.
  EXPECT_EQ(2u, camsim_->log_of("time").size());

  const auto begin = std::chrono::steady_clock::now();
  // The mute camera does receive the request, hence the third log entry, and the call fails with
  // the unknown camera's code only after the wait.
  EXPECT_EQ(10302, framework->set_time(id, every_adapter(), time_of("02-10-06-00-00-02", when, 0)));
  EXPECT_GE(std::chrono::steady_clock::now() - begin, 9s);
  EXPECT_EQ(3u, camsim_->log_of("time").size());
}

}  // namespace
}  // namespace lorvane::test
