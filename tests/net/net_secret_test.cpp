// The administrator's credentials leave nothing behind in memory the camera module gives
// back while it sets a camera or reboots it against lorvane-camsim: not the password, not
// its Base64 in the request (the request's buffers as it grows, the credentials field, the
// request sent). The blocks given back are seen through this program's own operator new
// and delete, so it is a test program of its own.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "comlib/base64.h"
#include "tests/net/command_lab.h"

namespace {

// While set, every block given back is searched for a piece of each text.
std::vector<std::string> g_watched;
bool g_watching = false;
int g_blocks_freed = 0;
int g_blocks_holding = 0;

constexpr std::size_t kPiece = 6;  // characters in a row that count as a piece of a secret

bool holds_a_piece(std::string_view memory, std::string_view secret) {
  for (std::size_t at = 0; at + kPiece <= secret.size(); ++at) {
    if (memory.find(secret.substr(at, kPiece)) != std::string_view::npos)
      return true;
  }
  return false;
}

void note_free(void* block) {
  if (block == nullptr || !g_watching)
    return;
  const std::string_view memory(static_cast<const char*>(block), malloc_usable_size(block));
  ++g_blocks_freed;
  for (const std::string& secret : g_watched) {
    if (holds_a_piece(memory, secret)) {
      ++g_blocks_holding;
      return;
    }
  }
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = std::malloc(size == 0 ? 1 : size))
    return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
  note_free(block);
  std::free(block);
}
void operator delete[](void* block) noexcept {
  ::operator delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
  ::operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  ::operator delete(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  ::operator delete(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  ::operator delete(block);
}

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

struct Watch {
  explicit Watch(const std::string& password) {
    g_watched = secrets_of(password);
    g_blocks_freed = 0;
    g_blocks_holding = 0;
    g_watching = true;
  }
  ~Watch() { g_watching = false; }
};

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
      const Watch watch(password);
      set = unsi_set_network(&every_adapter_, &setting);
      rebooted = unsi_reboot(&every_adapter_, &reboot);
      freed = g_blocks_freed;
      holding = g_blocks_holding;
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
