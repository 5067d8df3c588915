// The ping probe against real echoes, inside a network namespace the test makes.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/home_page.h"
#include "tests/support/netns_pair.h"

namespace {

using lorvane::test::kNetnsAnswering;
using lorvane::test::kNetnsLocal;
using lorvane::test::kNetnsSilent;
using lorvane::test::kNetnsUnavailable;
using lorvane::test::RunInFreshNetns;

TEST(PingAddressFree, AnsweringAndSilentAddresses) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "network namespaces need root";
  // Each check sets one bit when it fails, so the parent sees which one.
  const int failures = RunInFreshNetns([] {
    int bits = 0;
    if (PingAddressFree(kNetnsAnswering))
      bits |= 1;
    if (PingAddressFree(kNetnsLocal))
      bits |= 2;
    if (!PingAddressFree(kNetnsSilent))
      bits |= 4;
    if (!CheckCandidateAddress(kNetnsAnswering, "255.255.255.0").empty())
      bits |= 8;
    if (CheckCandidateAddress(kNetnsSilent, "10.77.0.1", "255.255.255.0") != kNetnsSilent) {
      bits |= 16;
    }
    return bits;
  });
  if (failures == kNetnsUnavailable)
    GTEST_SKIP() << "cannot make a network namespace here";
  EXPECT_EQ(0, failures) << "1: peer seen free, 2: own address seen free, 4: silent address "
                            "seen taken, 8: answering candidate accepted, 16: silent "
                            "candidate refused";
}

}  // namespace
