// The searches of a checked setting: ask the camera again until it shows the
// new values or the time is up.
#include "tools/cli/verify.h"

#include <thread>

#include "app/text_utils.h"
#include "tools/cli/camera_search.h"
#include "tools/cli/line_output.h"

namespace lorvane::cli {

bool WaitForValues(const unsi_address& nic, const std::string& mac, const ExpectedValues& expected,
                   std::chrono::seconds timeout, std::optional<CDeviceEntry>& last) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  while (true) {
    const auto round_start = Clock::now();
    const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - round_start);
    if (left.count() <= 0)
      return false;
    // One enquiry per round; it ends as soon as this camera answers.
    const int round = static_cast<int>(std::min<long long>(left.count(), 2));
    if (auto camera = FindCamera(nic, mac, round)) {
      last = camera;
      if (ShowsValues(*camera, expected))
        return true;
    }
    // A camera that answered with its old values is asked again a second later.
    const auto next = round_start + std::chrono::seconds(1);
    if (next >= deadline)
      return false;
    std::this_thread::sleep_until(next);
  }
}

int ReportVerified(const unsi_address& nic, const std::string& mac, const DeviceStruct& sent,
                   const VerifyOptions& options) {
  std::optional<CDeviceEntry> last;
  if (WaitForValues(nic, mac, ExpectedOf(sent), std::chrono::seconds(options.timeout_seconds),
                    last)) {
    PrintLine(kVerifiedText);
    return EXIT_DONE;
  }
  PrintLine(std::string(kNotVerifiedText) +
                (last ? " (last seen as " + MakeAddressText(last->GetAddress()) + ")"
                      : " (not seen after the setting)"),
            true);
  return EXIT_NOT_VERIFIED;
}

}  // namespace lorvane::cli
