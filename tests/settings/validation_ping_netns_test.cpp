// The validation's ping stage against real echoes, inside a network namespace the
// test makes: an answering address is refused, a silent one and one that no route
// leads to pass, and the camera's own address is not probed.
#include <gtest/gtest.h>
#include <unistd.h>

#include "settings/device_operation.h"
#include "tests/support/netns_pair.h"

namespace {

using namespace lorvane::test;

int check(const char* address, const char* gateway, bool same_address) {
  CDeviceOperation op;  // the real probe
  DeviceStruct s;
  s.macAddress = "00-1a-2b-3c-4d-5e";
  s.useFixedIp = true;
  s.ipAddress = address;
  s.subnetMask = "255.255.255.0";
  s.defaultGateway = gateway;
  s.skipIfPingAnswers = true;
  s.dnsAuto = true;
  s.port80 = true;
  s.adminName = "admin1";
  s.adminPassword = "passw0rd";
  return op.CheckSetting(s, same_address);
}

TEST(ValidationPing, AnsweringSilentAndOwnAddress) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "network namespaces need root";
  const int failures = RunInFreshNetns([] {
    int bits = 0;
    if (check(kNetnsAnswering, "", false) != 5010)
      bits |= 1;
    if (check(kNetnsAnswering, kNetnsLocal, false) != 5010)
      bits |= 2;
    if (check(kNetnsSilent, "", false) != 5000)
      bits |= 4;
    if (check(kNetnsSilent, kNetnsLocal, false) != 5000)
      bits |= 8;
    // The camera's current address answers, but is not probed.
    if (check(kNetnsAnswering, kNetnsLocal, true) != 5000)
      bits |= 16;
    // The namespace has no default route: no echo can leave for the site's plan
    // address, and nobody can hold an address that cannot be reached.
    if (check("203.0.113.40", "", false) != 5000)
      bits |= 32;
    if (check("203.0.113.40", "203.0.113.1", false) != 5000)
      bits |= 64;
    return bits;
  });
  if (failures == kNetnsUnavailable)
    GTEST_SKIP() << "cannot make a network namespace here";
  EXPECT_EQ(0, failures) << "1/2: answering address passed (without/with gateway), 4/8: "
                            "silent address refused, 16: own address refused, 32/64: "
                            "address no route leads to refused";
}

}  // namespace
