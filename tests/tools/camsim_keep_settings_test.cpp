// A simulated camera that acknowledges a network setting and keeps its values:
// the case that a checked setting must tell from a real change.
#include <gtest/gtest.h>

#include "tools/camsim/camera.h"

namespace camsim {
namespace {

TEST(CamsimKeepSettings, AcknowledgesAndKeepsItsValues) {
  Camera camera;
  camera.ipv4 = 0x0A4D0114;  // 10.77.1.20
  camera.admin_user = "admin";
  camera.admin_password = "secret1";
  camera.keep_settings = true;
  const Fields request = {{"SETMAC", "x"},       {"IDPASS", "YWRtaW46c2VjcmV0MQ=="},
                          {"DHCP", "OFF"},       {"IPADR", "10.77.1.50"},
                          {"MASK", "255.0.0.0"}, {"DNSAUTO", "ON"}};
  EXPECT_EQ(Answer::ack, answer_request(camera, RequestKind::network, request).answer);
  EXPECT_EQ(0x0A4D0114u, camera.ipv4);
  camera.keep_settings = false;
  EXPECT_EQ(Answer::ack, answer_request(camera, RequestKind::network, request).answer);
  EXPECT_EQ(0x0A4D0132u, camera.ipv4);
}

}  // namespace
}  // namespace camsim
