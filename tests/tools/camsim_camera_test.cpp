#include <gtest/gtest.h>

#include "tools/camsim/camera.h"

namespace camsim {
namespace {

// The password contains colons on purpose: splitting the decoded credentials anywhere but at the
// first colon would refuse the good cases. Fields not set here keep their defaults, and the reply
// test relies on two of them, port 80 and DHCP off.
Camera sample() {
  Camera c;
  c.mac = *parse_mac("02-4c-56-00-00-07");
  c.ipv4 = *parse_ipv4("192.168.0.7");
  c.mask = *parse_ipv4("255.255.255.0");
  c.gateway = *parse_ipv4("192.168.0.1");
  c.model = "LV-100";
  c.serial = "SN7";
  c.version = "1.0.0";
  c.admin_user = "root";
  c.admin_password = "pw:with:colons";
  return c;
}

// The first colon separates the two parts, so a user name with a colon in it could not be
// expressed.
std::string idpass(const std::string& user, const std::string& password) {
  return base64_encode(user + ":" + password);
}

TEST(CamsimCamera, ReplyStartsWithMacAndCarriesTheSettings) {
  Camera c = sample();
  c.dns_auto = false;
  c.dns = {"8.8.8.8", "1.1.1.1"};
  c.extra = {{"CH", "2"}};
  const Bytes reply = build_reply(c);
  // The check below reads up to offset 22: one start byte, four for "MAC:" and 17 for the address
  // text. A shorter reply must stop the test before those iterators are formed.
  ASSERT_GE(reply.size(), 22u);
  // The one-shot search keys replies by the bytes after "MAC:".
  EXPECT_EQ("MAC:02-4c-56-00-00-07", std::string(reply.begin() + 1, reply.begin() + 22));
  const auto fields = decode_frame(reply.data(), reply.size());
  ASSERT_TRUE(fields);
  // The whole field list is compared, so a surplus or missing field fails as well as a wrong
  // value. The entries of `dns` come out numbered from DNS1, and those of `extra` under their own
  // names.
  const Fields expected = {{"MAC", "02-4c-56-00-00-07"},
                           {"IPADR", "192.168.0.7"},
                           {"MASK", "255.255.255.0"},
                           {"GATEWAY", "192.168.0.1"},
                           {"DHCP", "OFF"},
                           {"WEBPORT", "80"},
                           {"MODEL", "LV-100"},
                           {"SERIAL", "SN7"},
                           {"SOFTVERSION", "1.0.0"},
                           {"DNSAUTO", "OFF"},
                           {"DNS1", "8.8.8.8"},
                           {"DNS2", "1.1.1.1"},
                           {"CH", "2"}};
  EXPECT_EQ(expected, *fields);
  // A revision above zero shows as a suffix on the version, here "-r2"; the untouched camera above
  // reported the bare version.
  c.revision = 2;
  const Bytes changed = build_reply(c);
  EXPECT_EQ("1.0.0-r2", *find_field(*decode_frame(changed.data(), changed.size()), "SOFTVERSION"));
}

TEST(CamsimCamera, OlderFirmwareLeavesTheModelOut) {
  Camera c = sample();
  c.sends_model = false;
  const Bytes reply = build_reply(c);
  const auto fields = decode_frame(reply.data(), reply.size());
  ASSERT_TRUE(fields);
  EXPECT_EQ(nullptr, find_field(*fields, "MODEL"));
  EXPECT_EQ("SN7", *find_field(*fields, "SERIAL"));
}

TEST(CamsimCamera, AnswerTable) {
  struct Case {
    const char* name;
    Fields request;
    Answer answer;
  };
  const std::string good = idpass("root", "pw:with:colons");
  // The time cases differ from the valid one in a single respect. In "2103040506075" the third and
  // fourth digits are the month, so "2113..." asks for month 13, and the thirteenth digit is the
  // weekday, so a final 8 is refused. The valid time request is acknowledged although it has no
  // IDPASS, whereas a network request without one is refused. Port 70000 is above 65535, the
  // largest a port can be.
  const std::vector<Case> cases = {
      {"network, right credentials",
       {{"SETMAC", "x"}, {"IDPASS", good}, {"DHCP", "ON"}, {"DNSAUTO", "ON"}},
       Answer::ack},
      {"network, wrong password",
       {{"SETMAC", "x"}, {"IDPASS", idpass("root", "nope")}, {"DHCP", "ON"}},
       Answer::nak},
      {"network, wrong user",
       {{"SETMAC", "x"}, {"IDPASS", idpass("admin", "pw:with:colons")}},
       Answer::nak},
      {"network, no IDPASS", {{"SETMAC", "x"}, {"DHCP", "ON"}}, Answer::nak},
      {"network, IDPASS not Base64", {{"SETMAC", "x"}, {"IDPASS", "***"}}, Answer::nak},
      {"network, DHCP off without address",
       {{"SETMAC", "x"}, {"IDPASS", good}, {"DHCP", "OFF"}},
       Answer::nak},
      {"network, bad address",
       {{"SETMAC", "x"}, {"IDPASS", good}, {"DHCP", "OFF"}, {"IPADR", "10.0.0.300"}},
       Answer::nak},
      {"network, bad port", {{"SETMAC", "x"}, {"IDPASS", good}, {"WEBPORT", "70000"}}, Answer::nak},
      {"reboot, right credentials",
       {{"SETMAC", "x"}, {"REBOOT", "ON"}, {"IDPASS", good}},
       Answer::ack},
      {"reboot, wrong credentials",
       {{"SETMAC", "x"}, {"REBOOT", "ON"}, {"IDPASS", idpass("root", "")}},
       Answer::nak},
      {"time, valid",
       {{"SETMAC", "x"}, {"TIME", "2103040506075"}, {"TIMEZONE", "-60"}, {"DTFORMAT", "ymd"}},
       Answer::ack},
      {"time, twelve digits",
       {{"SETMAC", "x"}, {"TIME", "210304050607"}, {"TIMEZONE", "0"}},
       Answer::nak},
      {"time, month 13",
       {{"SETMAC", "x"}, {"TIME", "2113040506075"}, {"TIMEZONE", "0"}},
       Answer::nak},
      {"time, weekday 8",
       {{"SETMAC", "x"}, {"TIME", "2103040506078"}, {"TIMEZONE", "0"}},
       Answer::nak},
      {"time, no zone", {{"SETMAC", "x"}, {"TIME", "2103040506075"}}, Answer::nak},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new camera for each case, so that a setting accepted in one cannot influence the next.
    Camera camera = sample();
    // The kind comes from classify rather than from the table, so a request sorted wrongly can
    // show up as a wrong answer.
    EXPECT_EQ(c.answer, answer_request(camera, classify(c.request), c.request).answer);
  }
}

TEST(CamsimCamera, AcceptedSettingIsAppliedRefusedOneIsNot) {
  Camera camera = sample();
  // The IPv6 fields have no member of their own checked here; they end up in `extra` as name and
  // value. The all-zero second DNS server is kept as text and not dropped.
  const Fields fixed = {{"SETMAC", "x"},       {"IDPASS", idpass("root", "pw:with:colons")},
                        {"DHCP", "OFF"},       {"IPADR", "10.1.2.3"},
                        {"MASK", "255.0.0.0"}, {"GATEWAY", "10.0.0.1"},
                        {"WEBPORT", "8080"},   {"DNSAUTO", "OFF"},
                        {"DNS1", "9.9.9.9"},   {"DNS2", "0.0.0.0"},
                        {"IPv6", "ON"},        {"IPv6ADR", "fd00::7"}};
  ASSERT_EQ(Answer::ack, answer_request(camera, RequestKind::network, fixed).answer);
  EXPECT_EQ("10.1.2.3", ipv4_text(camera.ipv4));
  EXPECT_EQ("255.0.0.0", ipv4_text(camera.mask));
  EXPECT_EQ("10.0.0.1", ipv4_text(camera.gateway));
  EXPECT_EQ(8080, camera.http_port);
  EXPECT_FALSE(camera.dns_auto);
  EXPECT_EQ((std::vector<std::string>{"9.9.9.9", "0.0.0.0"}), camera.dns);
  EXPECT_EQ((Fields{{"IPv6", "ON"}, {"IPv6ADR", "fd00::7"}}), camera.extra);

  // A refused request changes nothing, even the fields it could have read.
  const Camera before = camera;
  // DHCP "ON" is acceptable by itself and comes before the bad port 0. The sample has DHCP off, so
  // storing values while still reading the request would show in the `dhcp` check: everything has
  // to be validated before anything is stored.
  const Fields refused = {{"SETMAC", "x"},
                          {"IDPASS", idpass("root", "pw:with:colons")},
                          {"DHCP", "ON"},
                          {"WEBPORT", "0"}};
  EXPECT_EQ(Answer::nak, answer_request(camera, RequestKind::network, refused).answer);
  EXPECT_EQ(before.dhcp, camera.dhcp);
  EXPECT_EQ(before.http_port, camera.http_port);
}

TEST(CamsimCamera, MutedAndRefusingCameras) {
  // The credentials are right, so the refusal below comes from the flag and not from them. A muted
  // camera gives Answer::none, which is distinct from a refusal.
  const Fields request = {{"SETMAC", "x"}, {"IDPASS", idpass("root", "pw:with:colons")}};
  Camera muted = sample();
  muted.mute_commands = true;
  EXPECT_EQ(Answer::none, answer_request(muted, RequestKind::network, request).answer);
  Camera refusing = sample();
  refusing.refuse_commands = true;
  EXPECT_EQ(Answer::nak, answer_request(refusing, RequestKind::network, request).answer);
}

TEST(CamsimCamera, AnswerIsTwentyFourBytesWithTheMacAsSent) {
  // One start byte, 21 characters of "ACK:" and address, 0xFF and 0x03 make 24. The upper-case
  // "4C" must come back unchanged, so a sender can match the answer against the text it sent.
  const Bytes answer = build_answer(true, "02-4C-56-00-00-07");
  ASSERT_EQ(24u, answer.size());
  EXPECT_EQ(0x02, answer[0]);
  EXPECT_EQ("ACK:02-4C-56-00-00-07", std::string(answer.begin() + 1, answer.begin() + 22));
  EXPECT_EQ(0xFF, answer[22]);
  EXPECT_EQ(0x03, answer[23]);
  const Bytes refusal = build_answer(false, "02-4c-56-00-00-07");
  EXPECT_EQ("NAK:02-4c-56-00-00-07", std::string(refusal.begin() + 1, refusal.begin() + 22));
}

}  // namespace
}  // namespace camsim
