// The settings window end to end against lorvane-camsim in a namespace lab: cameras found by
// the live search, selected through the controller, settings typed and sent with real input
// through the real framework; the camera's exact bytes, its answers as messages, the wait
// that keeps painting, and the password kept out of every output and file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>

#include "platform/ui/win_api.h"
#include "tests/support/netns_lab.h"
#include "tests/support/raw_client.h"
#include "tests/support/window/settings_form_support.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::FormHost;
using lorvane::test::ProcessEvents;
using lorvane::test::wire_hex;
namespace fs = std::filesystem;

// Nine letters, so the name passes the form's own check (5 to 28 letters or digits) and the answer
// shown is the camera's.
constexpr const char* kUser = "installer";

// A password of this run only: another run of this test at the same time on the machine
// leaves files with its own password in /tmp, which must not count as this run's leak.
std::string RunPassword() {
  static constexpr char kChars[] = "abcdefghijkmnopqrstuvwxyz23456789";
  std::random_device random;
  // Three fixed characters and nine drawn ones make 12 letters and digits, which the form's length
  // and character checks accept.
  std::string password = "Pw7";
  for (int i = 0; i < 9; ++i)
    password += kChars[random() % (sizeof kChars - 1)];
  return password;
}

// Base64 written here apart from the program's encoder, so a fault there shows.
std::string Base64Of(const std::string& text) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    // The casts keep a char above 127 from being sign-extended over the group. Three bytes become
    // 24 bits read as four 6-bit indexes: "ins" is 0x696e73, giving 26, 22, 57 and 51, which is
    // "aW5z".
    std::uint32_t group = static_cast<std::uint8_t>(text[i]) << 16;
    if (i + 1 < text.size())
      group |= static_cast<std::uint8_t>(text[i + 1]) << 8;
    if (i + 2 < text.size())
      group |= static_cast<std::uint8_t>(text[i + 2]);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    // One byte left over gives two '=' and two bytes give one. Name, colon and password are 22
    // bytes here, so the result has 32 characters and ends in "==".
    out += i + 1 < text.size() ? kAlphabet[(group >> 6) & 63] : '=';
    out += i + 2 < text.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

// The order of these two matters: namespace-level strings are built in the order they are defined,
// and kIdPass reads kPassword.
const std::string kPassword = RunPassword();
const std::string kIdPass = Base64Of(std::string(kUser) + ":" + kPassword);

// The cameras the live search reported, newest record per MAC.
class Found {
 public:
  // The search hands back the Found object as the user pointer. The entry is built before the lock
  // is taken, so the lock covers just the map and the counter.
  static void OnDevice(const unsi_device* device, void* user) {
    auto* self = static_cast<Found*>(user);
    auto entry = std::make_shared<CDeviceEntry>(*device);
    {
      std::lock_guard guard(self->lock_);
      // A later report of the same MAC replaces the entry but still raises the count. Three
      // reports of one camera leave one entry, which is why WaitFor takes both numbers.
      self->entries_[entry->GetMacText()] = entry;
      ++self->reports_;
    }
    self->changed_.notify_all();
  }
  static void OnChanged(void*) {}

  // Returns false when the limit passes first. The condition is also tested before sleeping, so
  // reports that came in before the call count.
  bool WaitFor(std::size_t count, int reports, std::chrono::seconds limit) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, limit,
                             [&] { return entries_.size() >= count && reports_ >= reports; });
  }
  int reports() {
    std::lock_guard guard(lock_);
    return reports_;
  }
  // Gives null for a MAC not yet reported. The caller's shared pointer keeps its entry alive after
  // a newer report replaces it in the map.
  std::shared_ptr<CDeviceEntry> Get(const std::string& mac) {
    std::lock_guard guard(lock_);
    auto it = entries_.find(mac);
    return it == entries_.end() ? nullptr : it->second;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::map<std::string, std::shared_ptr<CDeviceEntry>> entries_;
  int reports_ = 0;
};

// Standard output and error go to files while the test runs.
class CapturedOutput {
 public:
  explicit CapturedOutput(const std::string& dir) : path_(dir + "/captured-output.txt") {
    // Text still buffered belongs to the time before the capture, so it is flushed to the real
    // output before descriptors 1 and 2 are redirected.
    std::fflush(stdout);
    std::fflush(stderr);
    saved_out_ = dup(1);
    saved_err_ = dup(2);
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
  }
  // Flushes into the file before the descriptors go back, or the last buffered text would miss it.
  // The saved descriptors are closed here, so this is called once.
  std::string Finish() {
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved_out_, 1);
    dup2(saved_err_, 2);
    close(saved_out_);
    close(saved_err_);
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
  int saved_out_ = -1;
  int saved_err_ = -1;
};

// Files written since `since` under root that contain any of the texts.
std::vector<std::string> FilesContaining(const fs::path& root, fs::file_time_type since,
                                         const std::vector<std::string>& texts,
                                         const std::vector<fs::path>& skip) {
  std::vector<std::string> hits;
  std::error_code ec;
  if (!fs::exists(root, ec))
    return hits;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path p = it->path();
    bool skipped = p.filename() == ".cache" || p.filename() == "proc";
    for (const fs::path& s : skip)
      skipped = skipped || p == s;
    if (skipped) {
      // Passing over the entry is not enough: without this call the iterator would still descend
      // into the skipped directory.
      if (it->is_directory(ec))
        it.disable_recursion_pending();
      continue;
    }
    // A failed size query returns the largest value, so a file that vanished meanwhile is passed
    // over here, as are files above 64 MiB. The error code is set anew by the next increment, so
    // one such file does not end the walk.
    if (!it->is_regular_file(ec) || it->file_size(ec) > (64u << 20))
      continue;
    if (it->last_write_time(ec) < since)
      continue;
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string content = s.str();
    // A file holding both texts is listed twice.
    for (const std::string& t : texts) {
      if (content.find(t) != std::string::npos)
        hits.push_back(p.string());
    }
  }
  return hits;
}

int g_paints = 0;
WNDPROC g_next = nullptr;
// Counts erase and paint messages, then passes each message on to the procedure it replaced, so
// the form behaves as before.
LRESULT CountPaints(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT || m == WM_ERASEBKGND)
    ++g_paints;
  return CallWindowProc(g_next, h, m, w, l);
}

class SettingsFormLab : public lorvane::test::NetnsLab {};

TEST_F(SettingsFormLab, SelectedCamerasGetTheTypedSettingsAndTheirAnswersShow) {
  // A known pair checks the local encoder first, since the expected wire bytes below are built
  // with it.
  ASSERT_EQ("aW5zdGFsbGVyOlB3N2xvcnZhbmVReA==", Base64Of("installer:Pw7lorvaneQx"));
  // Taken before anything is started, so files written during the test pass the time filter.
  const auto since = fs::file_time_type::clock::now();
  CapturedOutput output(lab().scratch());

  const std::string cameras = lab().scratch() + "/cameras.json";
  {
    // The inner block closes the stream, so the file is complete before the simulator reads it.
    std::ofstream json(cameras);
    json << R"({"cameras": [
      {"mac": "02-10-08-00-00-01", "ip": "10.77.1.20", "dhcp": true, "dns_auto": true,
       "http_port": 80},
      {"mac": "02-10-08-00-00-02", "ip": "10.77.1.21", "dhcp": false, "dns_auto": false,
       "dns": ["10.77.1.53", "10.77.1.54"], "http_port": 8080},
      {"mac": "02-10-08-00-00-03", "ip": "10.77.1.22", "dhcp": true, "dns_auto": true,
       "mute_commands": true}]})";
  }
  auto camsim = lab().start_camsim(
      1, {"--cameras", cameras, "--mask", "255.255.255.0", "--gateway", "10.77.1.1", "--models",
          "LV-100", "--admin-user", kUser, "--admin-password", kPassword, "--select", "2"});

  Found found;
  unsi_address every{};
  every.family = UNSI_FAMILY_IPV4;
  ASSERT_EQ(0, unsi_start_search(&every, &Found::OnDevice, &found, &Found::OnDevice, &found,
                                 &Found::OnDevice, &found, &Found::OnChanged, &found));
  // Three different MACs and at least three reports are needed, because the code below looks up
  // each camera by its MAC.
  const bool all = found.WaitFor(3, 3, std::chrono::seconds(8));
  ASSERT_TRUE(all) << "the live search found the three cameras";

  FormHost f;
  f.settings().GetOperation().SetSetNetworkFunction(unsi_set_network);

  // The DHCP camera through the controller.
  f.settings().GetController().OnDeviceSelected(found.Get("02-10-08-00-00-01"), 1);
  ProcessEvents(5);
  EXPECT_EQ("02-10-08-00-00-01", f.form().GetCurrentDevice().macAddress);
  // The automatic choices are checked, and the address, DNS and port edits and the ping box are
  // disabled.
  EXPECT_EQ("ce -e ce -e ce -e | dddd | DDL", f.Observe());
  EXPECT_EQ("10.77.1.20", GetWindowText(f.item(1029)));
  EXPECT_EQ("255.255.255.0", GetWindowText(f.item(1005)));
  EXPECT_EQ("10.77.1.1", GetWindowText(f.item(1030)));
  f.Type(1042, kUser);
  f.Type(1043, kPassword);
  auto seen = f.ClickSet();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Setting is OK.", seen[0].text);
  EXPECT_EQ("Information", seen[0].caption);
  EXPECT_EQ(101, seen[0].icon);
  auto requests = camsim->log_of("network");
  ASSERT_EQ(1u, requests.size());
  // With DHCP and automatic DNS on, the message has no address or DNS server fields, but it still
  // carries the port, although its edit is disabled.
  EXPECT_EQ(wire_hex(std::string("SETMAC:02-10-08-00-00-01|IDPASS:") + kIdPass +
                     "|DHCP:ON|WEBPORT:80|DNSAUTO:ON|"),
            requests.back()["hex"]);

  // The fixed camera on 8080: a new address, gateway and DNS servers typed over its own.
  f.settings().GetController().OnDeviceSelected(found.Get("02-10-08-00-00-02"), 1);
  ProcessEvents(5);
  // With a fixed address the automatic DNS radio is disabled, and all three groups of edits are
  // open.
  EXPECT_EQ("-e ce -d ce -e ce | eeee | LLL", f.Observe());
  EXPECT_EQ("10.77.1.21", GetWindowText(f.item(1029)));
  EXPECT_EQ("10.77.1.53", GetWindowText(f.item(1032)));
  EXPECT_EQ("8080", GetWindowText(f.item(1031)));
  EXPECT_EQ(kUser, GetWindowText(f.item(1042))) << "name and password stay for the next camera";
  f.Type(1029, "10.77.1.50");
  f.Type(1030, "10.77.1.254");
  f.Type(1032, "8.8.8.8");
  f.Type(1033, "8.8.4.4");
  seen = f.ClickSet();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Setting is OK.", seen[0].text);
  requests = camsim->log_of("network");
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ(wire_hex(std::string("SETMAC:02-10-08-00-00-02|IDPASS:") + kIdPass +
                     "|DHCP:OFF|IPADR:10.77.1.50|MASK:255.255.255.0|GATEWAY:10.77.1.254|"
                     "WEBPORT:8080|DNSAUTO:OFF|DNS1:8.8.8.8|DNS2:8.8.4.4|"),
            requests.back()["hex"]);
  EXPECT_EQ("ACK", requests.back()["answer"]);

  // A newer report of the selected camera (its reply changed) keeps what the user typed.
  const int reports = found.reports();
  camsim->signal(SIGUSR2);
  // The count was read before the signal, so one more report must be newer than it; the three
  // known entries alone would end the wait at once.
  ASSERT_TRUE(found.WaitFor(3, reports + 1, std::chrono::seconds(8)));
  f.settings().GetController().OnDeviceSelected(found.Get("02-10-08-00-00-02"), 0);
  ProcessEvents(5);
  EXPECT_EQ("10.77.1.50", GetWindowText(f.item(1029)));
  EXPECT_EQ("8.8.4.4", GetWindowText(f.item(1033)));

  // The wrong password: refused; the form keeps the typed values.
  f.Type(1043, "wrongPass1");
  // "wrongPass1" has ten letters and digits, so it passes the form's checks and the refusal comes
  // from the camera.
  seen = f.ClickSet();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Setting is failed.", seen[0].text);
  EXPECT_EQ("Error", seen[0].caption);
  EXPECT_EQ(100, seen[0].icon);
  EXPECT_EQ("NAK", camsim->log_of("network").back()["answer"]);
  EXPECT_EQ("10.77.1.50", GetWindowText(f.item(1029)));
  EXPECT_EQ("10.77.1.254", GetWindowText(f.item(1030)));
  EXPECT_EQ("wrongPass1", GetWindowText(f.item(1043)));

  // A camera that never answers a command: "Timeout", and the windows paint while it waits.
  f.Type(1043, kPassword);
  f.settings().GetController().OnDeviceSelected(found.Get("02-10-08-00-00-03"), 1);
  ProcessEvents(5);
  // The old procedure is kept for CountPaints to call and is put back after the wait.
  g_next = SetWindowProc(f.form().m_hWnd, &CountPaints);
  bool waiting = false;
  int paints_before = 0, paints_after = 0;
  // ClickSet does not return until the message has shown, so the look inside the wait is done by
  // timers set beforehand. The first invalidates both windows after one second; the second reads
  // the count a second later, well inside the five-second wait.
  QTimer::singleShot(1000, [&] {
    waiting = IsWaitingPaintingOnly();
    paints_before = g_paints;
    InvalidateRect(f.form().m_hWnd, nullptr, true);
    InvalidateRect(f.settings().m_hWnd, nullptr, true);
  });
  QTimer::singleShot(2000, [&] { paints_after = g_paints; });
  const auto started = std::chrono::steady_clock::now();
  seen = f.ClickSet();
  const auto waited = std::chrono::steady_clock::now() - started;
  SetWindowProc(f.form().m_hWnd, g_next);
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Timeout", seen[0].text);
  EXPECT_EQ("Error", seen[0].caption);
  EXPECT_TRUE(waiting);
  EXPECT_GT(paints_after, paints_before);
  EXPECT_GE(waited, std::chrono::seconds(5));
  // The search holds a pointer to found, so it is stopped before that object goes out of scope.
  unsi_stop_search();

  // The password went to the camera and nowhere else.
  const std::string printed = output.Finish();
  // What was printed meanwhile (test failures included) shown again, any password masked.
  std::string shown = printed;
  for (const std::string& secret : {std::string(kPassword), std::string(kIdPass)}) {
    // The search goes on from the replaced place; "***" cannot match the secret, so the loop ends.
    for (auto at = shown.find(secret); at != std::string::npos; at = shown.find(secret, at))
      shown.replace(at, secret.size(), "***");
  }
  std::fputs(shown.c_str(), stdout);
  // Comparing positions means that a failure prints a number and not the password.
  EXPECT_EQ(std::string::npos, printed.find(kPassword));
  EXPECT_EQ(std::string::npos, printed.find(kIdPass));
  // The scratch directory holds the captured output, which was just checked through its text.
  const std::vector<fs::path> skip = {fs::path(lab().scratch())};
  std::vector<std::string> hits;
  for (const fs::path& root : {fs::current_path(), fs::path("/tmp"), fs::path("/root"),
                               fs::path(lorvane::test::SnapshotDir())}) {
    for (auto& hit : FilesContaining(root, since, {kPassword, kIdPass}, skip))
      hits.push_back(hit);
  }
  // The message is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(hits.empty()) << hits.front();
}

}  // namespace
