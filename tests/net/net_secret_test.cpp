// The administrator's credentials leave nothing behind in memory the camera module gives
// back while it sets a camera or reboots it against lorvane-camsim: not the password, not
// its Base64 in the request (the request's buffers as it grows, the credentials field, the
// request sent). The blocks given back are watched through this program's own operator new
// and delete (tests/support/freed_block_watch), so it is a test program of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "comlib/base64.h"
#include "tests/net/command_lab.h"
#include "tests/support/freed_block_watch.h"

namespace lorvane::test {
namespace {

constexpr const char* kUser = "admin";  // "admin:" is eight Base64 characters of its own

// The secrets of a password: itself, and the Base64 characters that encode it in IDPASS
// (after the user's eight).
std::vector<std::string> secrets_of(const std::string& password) {
  const std::string plain = std::string(kUser) + ":" + password;
  std::string encoded;
  comlib::base64_encode(encoded, reinterpret_cast<const std::uint8_t*>(plain.data()),
                        plain.size());
  return {password, encoded.substr(8)};
}

class SecretLab : public CommandLab {};

// A short password (inside a string object) and a long one (past what a request's first
// buffer holds, so the request grows while the credentials are in it).
TEST_F(SecretLab, SettingAndRebootingLeaveNoPieceOfTheCredentialsInMemoryGivenBack) {
  const std::string passwords[] = {"Qz7Xk9Lp", std::string("Vq3Rn8Wd") + std::string(90, 'J') +
                                                   "Hs5Tm2Yc"};
  for (const std::string& password : passwords) {
    SCOPED_TRACE(password.size());
    auto camsim = lab().start_camsim(
        1, {"--count", "1", "--mac-prefix", "02-10-09", "--models", "LV-100", "--admin-user",
            kUser, "--admin-password", password});
    const unsi_network_setting setting =
        dhcp_setting("02-10-09-00-00-01", kUser, password.c_str());
    unsi_reboot_request reboot{};
    parse_mac("02-10-09-00-00-01", reboot.mac);
    reboot.user = kUser;
    reboot.user_length = std::strlen(kUser);
    reboot.password = password.c_str();
    reboot.password_length = password.size();

    int set = -1;
    int rebooted = -1;
    int freed = 0;
    int holding = 0;
    {
      // Six characters in a row count as a piece (Base64 text has four-letter runs by chance).
      const FreedBlockWatch watch(secrets_of(password), 6);
      set = unsi_set_network(&every_adapter_, &setting);
      rebooted = unsi_reboot(&every_adapter_, &reboot);
      freed = watch.blocks_freed();
      holding = watch.blocks_holding();
    }
    EXPECT_EQ(0, set);
    EXPECT_EQ(0, rebooted);
    EXPECT_GT(freed, 0) << "the commands gave no memory back: nothing was watched";
    EXPECT_EQ(0, holding) << holding << " of " << freed
                          << " blocks given back held a piece of the credentials";
    ASSERT_EQ(1u, camsim->log_of("network").size());
    EXPECT_EQ("ACK", camsim->log_of("network").back()["answer"]) << "the camera took them";
  }
}

}  // namespace
}  // namespace lorvane::test
