/*
 * Checks the texts exchanged with cameras: the enquiry, the replies and answers that come back,
 * and the requests for network settings, reboot and time. Received datagrams are built as strings
 * and passed on as bytes with their length, and the resulting record or status is compared.
 * Requests are compared byte for byte through a printable dump. Most tests are tables whose rows
 * build their own input, so a new rule is usually one more row.
 */
#include "discovery/vexo/messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "discovery/result_codes.h"

namespace {

// The pointer reaches into the string, so the string must outlive the call that uses it.
const std::uint8_t* bytes(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

// Makes control bytes visible in failure messages: 0x02 becomes the four characters \x02, while
// bytes from 0x20 to 0x7e stay as they are.
std::string hex_dump(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (const char c : s) {
    // char may be signed, and 0xFF would then be -1; the shift below would give a negative index
    // into digits.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7f) {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(digits[b >> 4]);
      out.push_back(digits[b & 15]);
    }
  }
  return out;
}

// A macro and not a function, so that a failure names the line of the test that used it.
#define EXPECT_BYTES(expected, actual) EXPECT_EQ(hex_dump(expected), hex_dump(actual))

const std::uint8_t target_mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};

// The enquiry has the same frame as the replies: 0x02 in front, 0xFF closing the field and 0x03 at
// the end.
TEST(Enquiry, IsTheFourteenBytes) {
  const std::vector<std::uint8_t> expected = {0x02, 0x45, 0x4E, 0x51, 0x3A, 0x61, 0x6C,
                                              0x6C, 0x69, 0x6E, 0x66, 0x6F, 0xFF, 0x03};
  const std::string enquiry = unsi_vexo::build_enquiry();
  EXPECT_EQ(expected, std::vector<std::uint8_t>(enquiry.begin(), enquiry.end()));
}

// Lower case is the default; the second argument asks for upper case.
TEST(MacText, WritesBothCases) {
  EXPECT_EQ("00-1a-2b-3c-4d-5e", unsi_vexo::mac_text(target_mac));
  EXPECT_EQ("00-1A-2B-3C-4D-5E", unsi_vexo::mac_text(target_mac, true));
}

// mac is compared on failure too, as the reader writes to its output in either case.
struct mac_case {
  std::string text;
  bool ok;
  std::array<int, 6> mac;
};

// The number of parts is checked before their values: three or seven parts leave all zeros. With
// six parts, those before the bad one stay, so "00-1A-2B-XY-4D-5E" gives 00, 1a, 2b and then
// zeros. Adjacent dashes count as one, and 100 is refused because it is 256, more than a byte
// holds.
TEST(MacText, ReaderTable) {
  const std::vector<mac_case> cases = {
      {"00-1A-2B-3C-4D-5E", true, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}},
      {"00-1a-2b-3c-4d-5e", true, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}},
      {"00-1A-2B", false, {0, 0, 0, 0, 0, 0}},
      {"00-1A-2B-XY-4D-5E", false, {0x00, 0x1a, 0x2b, 0, 0, 0}},
      {"00--1A-2B-3C-4D-5E", true, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}},
      {"00-1A-2B-3C-4D-100", false, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0}},
      {"00-1A-2B-3C-4D-5E-6F", false, {0, 0, 0, 0, 0, 0}},
      {"", false, {0, 0, 0, 0, 0, 0}},
  };
  for (const mac_case& c : cases) {
    SCOPED_TRACE(c.text);
    // The 9s show up in the comparison if the reader leaves any byte unwritten.
    std::uint8_t mac[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(c.ok, unsi_vexo::read_mac_text(c.text, mac));
    std::array<int, 6> got{};
    for (int i = 0; i < 6; ++i) {
      got[i] = mac[i];
    }
    EXPECT_EQ(c.mac, got);
  }
}

TEST(RequestMacText, UpperCaseOnlyForModelsBeginningWithPlr) {
  struct model_case {
    std::string model;
    std::string mac;
  };
  // The prefix must match in case and stand at the very start; "PL" is too short to match and
  // "XPLR" has it one place late.
  const std::vector<model_case> cases = {
      {"PLR-100", "00-1A-2B-3C-4D-5E"}, {"PLR", "00-1A-2B-3C-4D-5E"},
      {"plr-100", "00-1a-2b-3c-4d-5e"}, {"XPLR", "00-1a-2b-3c-4d-5e"},
      {"PL", "00-1a-2b-3c-4d-5e"},      {"", "00-1a-2b-3c-4d-5e"},
  };
  for (const model_case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(c.mac, unsi_vexo::request_mac_text(target_mac, c.model));
  }
  // A PLR camera's setting request carries the upper-case MAC in SETMAC.
  unsi::network_setting s;
  std::memcpy(s.mac, target_mac, 6);
  // Bit 0x20 makes the dhcp value count and 0x40 the dns_auto value. With both on, this is the
  // smallest IPv4 setting the builder accepts.
  s.flags = 0x20 | 0x40;
  s.dhcp = true;
  s.dns_auto = true;
  std::string request;
  ASSERT_EQ(
      0, unsi_vexo::build_network_request(s, unsi_vexo::request_mac_text(s.mac, "PLR-7"), request));
  // Position 0 means the request begins with this field, not merely that it contains it.
  EXPECT_EQ(0u, request.find("\x02SETMAC:00-1A-2B-3C-4D-5E\xFF"));
}

// --- enquiry replies -------------------------------------------------------

std::string reply(const std::vector<std::string>& fields) {
  // Frames fields as a camera does: {"DHCP:on"} becomes 0x02, the text, 0xFF, 0x03. An empty list
  // gives just the two bytes 0x02 0x03, which is still a well-framed reply.
  std::string s = "\x02";
  for (const std::string& f : fields) {
    s += f;
    s.push_back('\xFF');
  }
  s.push_back('\x03');
  return s;
}

TEST(ParseReply, FramingTable) {
  struct framing_case {
    std::string name;
    std::string datagram;
    bool ok;
  };
  // A reply padded with a MODEL field to the given total size.
  auto padded = [](std::size_t size) {
    // The size is exact: for 1023, the 7 bytes of the start and "MODEL:" and the 2 closing bytes
    // leave 1014 for the value. Sizes below 9 would make the subtraction wrap around.
    std::string s = "\x02MODEL:";
    s += std::string(size - s.size() - 2, 'x');
    s += "\xFF\x03";
    return s;
  };
  // The longest accepted reply has 1023 bytes. The row with a trailing byte gives its length, 11,
  // because the literal's last byte is a NUL that a plain conversion to string would drop.
  const std::vector<framing_case> cases = {
      {"1023 bytes", padded(1023), true},
      {"1024 bytes", padded(1024), false},
      {"empty", "", false},
      {"start only", "\x02", false},
      {"start and end only", std::string("\x02\x03"), true},
      {"first byte not 0x02", "\x01MODEL:x\xFF\x03", false},
      {"last byte not 0x03", "\x02MODEL:x\xFF", false},
      {"trailing byte after 0x03", std::string("\x02MODEL:x\xFF\x03\x00", 11), false},
  };
  for (const framing_case& c : cases) {
    SCOPED_TRACE(c.name);
    unsi::device_info info;
    EXPECT_EQ(c.ok, unsi_vexo::parse_reply(bytes(c.datagram), c.datagram.size(), info));
  }
}

TEST(ParseReply, ReadsEveryKey) {
  // INFO and UNKNOWN are there to show that keys without a place in the record are passed over
  // without failing the reply.
  const std::string datagram = reply({"MAC:00-1A-2B-3C-4D-5E",
                                      "IPADR:192.168.0.10",
                                      "WEBPORT:8080",
                                      "MODEL:PLR-100",
                                      "SERIAL:S123",
                                      "SOFTVERSION:1.2.3",
                                      "CH:2",
                                      "SLOT:3",
                                      "RACK:R1",
                                      "RACKSERIAL:RS9",
                                      "GATEWAY:192.168.0.1",
                                      "MASK:255.255.255.0",
                                      "DHCP:ON",
                                      "DNSAUTO:off",
                                      "DNS1:8.8.8.8",
                                      "DNS2:",
                                      "DNS4:9.9.9.9",
                                      "INFO:whatever",
                                      "UNKNOWN:1",
                                      "IPv6:on",
                                      "AUTOADR:ON",
                                      "v6DNSAUTO:ON",
                                      "IPv6ADR:fe80::1",
                                      "PREFIX:64",
                                      "v6GATEWAY:fe80::fe",
                                      "v6DNS1:2001:db8::53",
                                      "v6DNS2:x"});
  unsi::device_info info;
  ASSERT_TRUE(unsi_vexo::parse_reply(bytes(datagram), datagram.size(), info));
  EXPECT_EQ("00-1a-2b-3c-4d-5e", unsi_vexo::mac_text(info.mac));
  EXPECT_EQ("192.168.0.10", unsi::to_text(info.address));
  EXPECT_EQ(8080, info.http_port);
  EXPECT_EQ("PLR-100", info.model);
  EXPECT_EQ("S123", info.serial);
  EXPECT_EQ("1.2.3", info.software_version);
  EXPECT_EQ(2, info.channel);
  EXPECT_EQ(3, info.slot);
  EXPECT_EQ("R1", info.rack);
  EXPECT_EQ("RS9", info.rack_serial);
  EXPECT_EQ("192.168.0.1", unsi::to_text(info.gateway));
  EXPECT_EQ("255.255.255.0", unsi::to_text(info.subnet_mask));
  EXPECT_TRUE(info.dhcp);
  // The switch was sent as "off"; only ON, in either case, makes such a value true.
  EXPECT_FALSE(info.dns_auto);
  EXPECT_EQ("8.8.8.8", info.dns[0]);
  EXPECT_EQ("", info.dns[1]);
  // DNS3 was not sent, and DNS4 still lands in the fourth slot: the number in the key picks the
  // slot, so a gap does not shift later servers.
  EXPECT_EQ("", info.dns[2]);
  EXPECT_EQ("9.9.9.9", info.dns[3]);
  EXPECT_EQ("", info.dns[4]);
  EXPECT_TRUE(info.ipv6_present);
  EXPECT_TRUE(info.ipv6_enabled);
  EXPECT_TRUE(info.ipv6_auto_address);
  EXPECT_TRUE(info.ipv6_dns_auto);
  EXPECT_EQ(unsi::family_ipv6, info.ipv6_address.family);
  EXPECT_EQ("fe80::1", unsi::to_text(info.ipv6_address));
  EXPECT_EQ(64, info.ipv6_prefix_length);
  EXPECT_EQ("fe80::fe", unsi::to_text(info.ipv6_gateway));
  EXPECT_EQ("2001:db8::53", info.ipv6_dns[0]);
  // DNS servers are kept as the text received. "x" is no address, yet it is stored, so whoever
  // uses these texts must parse them first.
  EXPECT_EQ("x", info.ipv6_dns[1]);
  EXPECT_EQ("", info.ipv6_dns[2]);
}

// One field in a reply, and what it must leave in the record.
struct field_case {
  // The check runs only after the datagram has parsed, so rows here need correct framing; refused
  // framing belongs in the framing table.
  std::string name;
  std::string datagram;
  std::function<void(const unsi::device_info&)> check;
};

// A camera is what carries a readable MAC: datagrams without one are dropped by
// both searches, however well framed. Real replies in either case pass.
TEST(ReadCameraReply, OnlyRepliesWithAReadableMacAreCameras) {
  // camera is the expected result of read_camera_reply, which asks for more than parse_reply does.
  struct Case {
    const char* name;
    std::string datagram;
    bool camera;
  };
  // The three-part MAC is well framed and would pass parse_reply, but it names no camera. Text
  // after the MAC spoils it too: the NUL row gives 23 bytes as its length, 4 for the key, 17 for
  // the MAC and 2 for the NULs. When MAC occurs twice the last one decides, in both directions.
  const std::vector<Case> cases = {
      {"lower-case MAC", reply({"MAC:00-1a-2b-3c-4d-5e", "MODEL:LV-100"}), true},
      {"upper-case MAC (PLR models)", reply({"MAC:00-1A-2B-3C-4D-5E", "MODEL:PLR-300"}), true},
      {"MAC not first", reply({"IPADR:10.0.0.5", "MAC:00-1a-2b-3c-4d-5e"}), true},
      {"no MAC field", reply({"IPADR:10.0.0.5", "MODEL:LV-100"}), false},
      {"three parts", reply({"MAC:00-1A-2B"}), false},
      {"a part that is not hexadecimal", reply({"MAC:00-1A-2B-XY-4D-5E"}), false},
      {"NUL bytes after the text",
       reply({std::string("MAC:00-1a-2b-3c-4d-5e\0\0", 23), "MODEL:LV-100"}), false},
      {"garbage after the text", reply({"MAC:00-1a-2b-3c-4d-5ezz"}), false},
      {"a part above 255", reply({"MAC:00-1a-2b-3c-4d-5e0"}), false},
      {"empty MAC", reply({"MAC:"}), false},
      {"a later unreadable MAC wins", reply({"MAC:00-1a-2b-3c-4d-5e", "MAC:junk"}), false},
      {"a later readable MAC wins", reply({"MAC:junk", "MAC:00-1a-2b-3c-4d-5e"}), true},
      {"bad framing", "MAC:00-1a-2b-3c-4d-5e", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unsi::device_info info;
    EXPECT_EQ(c.camera, unsi_vexo::read_camera_reply(bytes(c.datagram), c.datagram.size(), info));
    // The MAC is compared only for accepted replies; for refused ones the table fixes just the
    // result.
    if (c.camera) {
      EXPECT_EQ("00-1a-2b-3c-4d-5e", unsi_vexo::mac_text(info.mac));
    }
  }
}

TEST(ParseReply, FieldTable) {
  using info = unsi::device_info;
  // A field is split at its first colon, so fe80::1 arrives whole. Numbers are read leniently:
  // blanks and a sign may lead, reading stops at the first non-digit, and no digits give 0. A port
  // is cut to 16 bits, so 65537 becomes 1.
  const std::vector<field_case> cases = {
      {"value keeps its colons", reply({"IPv6ADR:fe80::1"}),
       [](const info& i) {
         EXPECT_EQ("fe80::1", unsi::to_text(i.ipv6_address));
         EXPECT_TRUE(i.ipv6_present);
       }},
      {"MAC of three parts stays zero", reply({"MAC:00-1A-2B"}),
       [](const info& i) { EXPECT_EQ("00-00-00-00-00-00", unsi_vexo::mac_text(i.mac)); }},
      {"MAC with a bad part keeps the parts before it", reply({"MAC:00-1A-2B-XY-4D-5E"}),
       [](const info& i) { EXPECT_EQ("00-1a-2b-00-00-00", unsi_vexo::mac_text(i.mac)); }},
      {"DHCP:on is true", reply({"DHCP:on"}), [](const info& i) { EXPECT_TRUE(i.dhcp); }},
      {"DHCP:yes is false", reply({"DHCP:yes"}), [](const info& i) { EXPECT_FALSE(i.dhcp); }},
      {"WEBPORT stops at a non-digit", reply({"WEBPORT:8080x"}),
       [](const info& i) { EXPECT_EQ(8080, i.http_port); }},
      {"WEBPORT is kept modulo 65536", reply({"WEBPORT:65537"}),
       [](const info& i) { EXPECT_EQ(1, i.http_port); }},
      {"WEBPORT accepts blanks and a sign", reply({"WEBPORT: +42"}),
       [](const info& i) { EXPECT_EQ(42, i.http_port); }},
      {"WEBPORT without digits is 0", reply({"WEBPORT:abc"}),
       [](const info& i) { EXPECT_EQ(0, i.http_port); }},
      {"CH negative", reply({"CH:-7"}), [](const info& i) { EXPECT_EQ(-7, i.channel); }},
      {"last field without 0xFF is ignored", std::string("\x02MODEL:a\xFFSERIAL:b\x03"),
       [](const info& i) {
         // Only a 0xFF completes a field. SERIAL:b runs into the closing 0x03 without one and is
         // dropped, while the field before it stays.
         EXPECT_EQ("a", i.model);
         EXPECT_EQ("", i.serial);
       }},
      {"field without colon is skipped", reply({"MODEL", "SERIAL:s"}),
       [](const info& i) {
         EXPECT_EQ("", i.model);
         EXPECT_EQ("s", i.serial);
       }},
      {"later value wins", reply({"MODEL:a", "MODEL:b"}),
       [](const info& i) { EXPECT_EQ("b", i.model); }},
      {"keys are case-sensitive", reply({"model:a", "ipv6:ON", "Mac:00-1a-2b-3c-4d-5e"}),
       [](const info& i) {
         EXPECT_EQ("", i.model);
         // ipv6_present stays false as well, so a key in the wrong case does not even mark the
         // IPv6 block.
         EXPECT_FALSE(i.ipv6_present);
         EXPECT_EQ("00-00-00-00-00-00", unsi_vexo::mac_text(i.mac));
       }},
      {"DNS5 and v6DNS3 are no keys", reply({"DNS5:1.1.1.1", "v6DNS3:::1"}),
       [](const info& i) {
         // The record has a fifth DNS slot and a third IPv6 one, but a reply cannot fill them,
         // although the setting requests do write DNS5 and v6DNS3.
         EXPECT_EQ("", i.dns[4]);
         EXPECT_EQ("", i.ipv6_dns[2]);
         EXPECT_FALSE(i.ipv6_present);
       }},
      {"any IPv6 key marks the block present", reply({"v6DNS2:"}),
       [](const info& i) { EXPECT_TRUE(i.ipv6_present); }},
      {"0x03 inside a value does not end the reply",
       std::string("\x02MODEL:a\x03"
                   "b\xFF\x03"),
       [](const info& i) {
         // The literal is split because a hexadecimal escape takes every hex digit after it:
         // "\x03b" would be the single byte 0x3b.
         EXPECT_EQ(std::string("a\x03"
                               "b"),
                   i.model);
       }},
      {"empty value", reply({"MODEL:"}), [](const info& i) { EXPECT_EQ("", i.model); }},
      {"missing keys keep their initial values", reply({}),
       [](const info& i) {
         // A reply without fields still parses, and the record then holds its defaults. last_seen
         // stays 0, so the parser does not stamp the time; its caller has to.
         EXPECT_EQ("0.0.0.0", unsi::to_text(i.address));
         EXPECT_EQ(unsi::family_ipv4, i.ipv6_address.family);
         EXPECT_FALSE(i.dhcp);
         EXPECT_EQ(0, i.last_seen);
       }},
  };
  for (const field_case& c : cases) {
    SCOPED_TRACE(c.name);
    unsi::device_info record;
    ASSERT_TRUE(unsi_vexo::parse_reply(bytes(c.datagram), c.datagram.size(), record));
    c.check(record);
  }
}

TEST(ParseReply, ReusedRecordCarriesNothingOver) {
  unsi::device_info record;
  const std::string first = reply({"MAC:00-1a-2b-3c-4d-5e", "MODEL:old", "DHCP:ON"});
  // The second reply lacks MODEL and DHCP. The parser must reset the record first, or the first
  // camera's model and switch would appear under the second camera's MAC.
  const std::string second = reply({"MAC:00-1a-2b-3c-4d-5f"});
  ASSERT_TRUE(unsi_vexo::parse_reply(bytes(first), first.size(), record));
  ASSERT_TRUE(unsi_vexo::parse_reply(bytes(second), second.size(), record));
  EXPECT_EQ("", record.model);
  EXPECT_FALSE(record.dhcp);
}

// --- answers ---------------------------------------------------------------

TEST(MatchAnswer, Table) {
  // expected is 0 when the camera accepted the request, 1 when it refused, and 2 when the datagram
  // is no answer for this MAC.
  struct answer_case {
    std::string name;
    std::string datagram;
    int expected;
  };
  const std::string mac = "00-1a-2b-3c-4d-5e";
  // A fitting answer has 0x02 at 0, the word and colon at 1 to 4, the MAC at 5 to 21, 0xFF at 22
  // and 0x03 at 23, so 24 bytes are the least and later ones are ignored. Case does not matter in
  // the word or the digits. The literals break before "ACK" because A and C are hex digits and
  // would join the \x02 escape.
  const std::vector<answer_case> cases = {
      {"ACK upper-case digits",
       "\x02"
       "ACK:00-1A-2B-3C-4D-5E\xFF\x03",
       0},
      {"ACK lower-case",
       "\x02"
       "ack:00-1a-2b-3c-4d-5e\xFF\x03",
       0},
      {"NAK", "\x02NAK:00-1a-2b-3c-4d-5e\xFF\x03", 1},
      {"ACK for another MAC",
       "\x02"
       "ACK:00-1a-2b-3c-4d-5f\xFF\x03",
       2},
      {"23 bytes",
       "\x02"
       "ACK:00-1a-2b-3c-4d-5e\xFF",
       2},
      {"longer than 24 bytes",
       "\x02"
       "ACK:00-1a-2b-3c-4d-5e\xFF\x03junk",
       0},
      {"no 0xFF at 22",
       "\x02"
       "ACK:00-1a-2b-3c-4d-5e\x03\x03",
       2},
      {"no 0x02 at 0",
       "\x01"
       "ACK:00-1a-2b-3c-4d-5e\xFF\x03",
       2},
      {"other word", "\x02XYZ:00-1a-2b-3c-4d-5e\xFF\x03", 2},
      {"empty", "", 2},
  };
  for (const answer_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, unsi_vexo::match_answer(bytes(c.datagram), c.datagram.size(), mac));
  }
}

// --- requests ----------------------------------------------------------------

unsi::ip_address ip(const std::string& text) {
  // A mistyped address in a test fails here, instead of showing up as a puzzling difference in a
  // request.
  unsi::ip_address a;
  EXPECT_TRUE(unsi::parse_ip_address(text, a));
  return a;
}

unsi::network_setting base_setting() {
  // Sets identity and login only. No flag is set here, so each test has to choose the bits along
  // with the values. The user and password determine the IDPASS text in the expected requests, so
  // changing them means changing those too.
  unsi::network_setting s;
  for (int i = 0; i < 6; ++i) {
    s.mac[i] = target_mac[i];
  }
  s.user = "admin";
  s.password = "secret";
  return s;
}

TEST(NetworkRequest, EveryFieldInOrder) {
  unsi::network_setting s = base_setting();
  // Turns on all thirteen bits these tests use, so no field is left out for want of its bit.
  s.flags =
      0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000;
  s.dhcp = false;
  s.ipv4_address = ip("10.0.0.1");
  s.subnet_mask = ip("255.255.255.0");
  s.gateway = ip("10.0.0.254");
  s.http_port = 8080;
  // This value appears nowhere in the expected request, even with each bit set.
  s.second_port = 9999;
  s.dns_auto = false;
  s.dns_count = 2;
  s.dns[0] = "8.8.8.8";
  // The IPv4 DNS list also takes an IPv6 address and writes it unchanged.
  s.dns[1] = "fe80::53";
  s.ipv6_present = true;
  s.ipv6_enabled = true;
  s.ipv6_auto_address = false;
  s.ipv6_address = ip("2001:db8::5");
  s.ipv6_prefix_length = 64;
  s.ipv6_gateway = ip("2001:db8::1");
  s.ipv6_dns_auto = false;
  s.ipv6_dns_count = 3;
  s.ipv6_dns[0] = "2001:db8::53";
  // An unreadable IPv6 server is skipped without failing the request, and its number stays unused:
  // the expected text goes from v6DNS1 to v6DNS3.
  s.ipv6_dns[1] = "bogus";
  s.ipv6_dns[2] = "2001:db8::54";
  std::string request;
  ASSERT_EQ(0, unsi_vexo::build_network_request(s, "00-1a-2b-3c-4d-5e", request));
  const std::string expected =
      "\x02"
      "SETMAC:00-1a-2b-3c-4d-5e"
      "\xFF"
      "IDPASS:YWRtaW46c2VjcmV0"
      "\xFF"
      "DHCP:OFF"
      "\xFF"
      "IPADR:10.0.0.1"
      "\xFF"
      "MASK:255.255.255.0"
      "\xFF"
      "GATEWAY:10.0.0.254"
      "\xFF"
      "WEBPORT:8080"
      "\xFF"
      "DNSAUTO:OFF"
      "\xFF"
      "DNS1:8.8.8.8"
      "\xFF"
      "DNS2:fe80::53"
      "\xFF"
      "IPv6:ON"
      "\xFF"
      "AUTOADR:OFF"
      "\xFF"
      "IPv6ADR:2001:db8::5"
      "\xFF"
      "PREFIX:64"
      "\xFF"
      "v6GATEWAY:2001:db8::1"
      "\xFF"
      "v6DNSAUTO:OFF"
      "\xFF"
      "v6DNS1:2001:db8::53"
      "\xFF"
      "v6DNS3:2001:db8::54"
      "\xFF"
      "\x03";
  EXPECT_BYTES(expected, request);
}

// change edits a fresh base_setting, so rows do not affect each other.
struct request_case {
  std::string name;
  std::function<void(unsi::network_setting&)> change;
  int result;
  std::string expected;  // checked when result is 0
};

TEST(NetworkRequest, Table) {
  // Each accepted request starts with these two fields; the rows add only what follows.
  const std::string head = "\x02SETMAC:00-1a-2b-3c-4d-5e\xFFIDPASS:YWRtaW46c2VjcmV0\xFF";
  // DHCP on with automatic DNS: the base of most cases.
  auto dhcp_on = [](unsi::network_setting& s) {
    s.flags = 0x20 | 0x40;
    s.dhcp = true;
    s.dns_auto = true;
  };
  // The returned lambda outlives this call, so it captures the address by value; a reference would
  // dangle. Bit 0x1 makes the address count. The rows using it refuse a first byte of 0, 127 or
  // 224 and a last byte of 0, and accept 223 as first byte.
  auto fixed = [](const std::string& address) {
    return [address](unsi::network_setting& s) {
      s.flags = 0x20 | 0x40 | 0x1;
      s.dhcp = false;
      s.dns_auto = true;
      s.ipv4_address = ip(address);
    };
  };
  const std::vector<request_case> cases = {
      {"DHCP on, DNS automatic, address ignored",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         // The address is valid and its bit is set, but with DHCP on no IPADR is written. The port
         // does not depend on DHCP and goes out.
         s.flags |= 0x1 | 0x2 | 0x8 | 0x10;
         s.ipv4_address = ip("10.0.0.9");
         s.http_port = 80;
       },
       0,
       head + "DHCP:ON\xFFWEBPORT:80\xFF"
              "DNSAUTO:ON\xFF\x03"},
      {"DHCP off without the address bit",
       [](unsi::network_setting& s) {
         // dhcp is not set to true here, and a fixed configuration needs an address: with bit 0x1
         // clear the request is refused.
         s.flags = 0x20 | 0x40;
         s.dns_auto = true;
       },
       unsi::result_bad_request, ""},
      {"loopback address", fixed("127.0.0.5"), unsi::result_bad_request, ""},
      {"multicast address", fixed("224.0.0.1"), unsi::result_bad_request, ""},
      {"first byte zero", fixed("0.1.2.3"), unsi::result_bad_request, ""},
      {"fourth byte zero", fixed("10.0.0.0"), unsi::result_bad_request, ""},
      {"ordinary address", fixed("10.0.0.1"), 0,
       head + "DHCP:OFF\xFFIPADR:10.0.0.1\xFF"
              "DNSAUTO:ON\xFF\x03"},
      {"highest unicast first byte", fixed("223.255.255.1"), 0,
       head + "DHCP:OFF\xFFIPADR:223.255.255.1\xFF"
              "DNSAUTO:ON\xFF\x03"},
      {"DNS automatic bit clear",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         // dns_auto is still true, but a value without its bit is not taken, and the builder
         // refuses rather than assume a default.
         s.flags &= ~0x40u;
       },
       unsi::result_bad_request, ""},
      {"empty DNS text",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         s.dns_auto = false;
         // The count promises one server and its text is empty. Unlike the unreadable IPv6 server
         // above, this fails the whole request.
         s.dns_count = 1;
       },
       unsi::result_bad_request, ""},
      {"DNS 0.0.0.0 stands for an empty server",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         s.dns_auto = false;
         s.dns_count = 1;
         // To clear a server, a caller writes this address: it is accepted and sent as it stands,
         // where an empty text is refused.
         s.dns[0] = "0.0.0.0";
       },
       0,
       head + "DHCP:ON\xFF"
              "DNSAUTO:OFF\xFF"
              "DNS1:0.0.0.0\xFF\x03"},
      {"DNS count 7 uses five",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         s.dns_auto = false;
         // The count is capped at the five slots of the array; taken literally, 7 would read past
         // its end.
         s.dns_count = 7;
         for (int i = 0; i < 5; ++i) {
           s.dns[i] = "10.0.0." + std::to_string(i + 1);
         }
       },
       0,
       head + "DHCP:ON\xFF"
              "DNSAUTO:OFF\xFF"
              "DNS1:10.0.0.1\xFF"
              "DNS2:10.0.0.2\xFF"
              "DNS3:10.0.0.3\xFF"
              "DNS4:10.0.0.4\xFF"
              "DNS5:10.0.0.5\xFF\x03"},
      {"negative DNS count writes none",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         s.dns_auto = false;
         // A negative count acts as zero and is no error.
         s.dns_count = -3;
       },
       0,
       head + "DHCP:ON\xFF"
              "DNSAUTO:OFF\xFF\x03"},
      {"DHCP bit clear, only the port, no IPv6",
       [](unsi::network_setting& s) {
         // Without bit 0x20 the IPv4 part is not written, and with no IPv6 part either the request
         // would carry nothing to set.
         s.flags = 0x2;
         s.http_port = 81;
       },
       unsi::result_bad_request, ""},
      {"IPv6 only: no IPv4 field, not even the port",
       [](unsi::network_setting& s) {
         // Bit 0x20 is clear, so the IPv4 part is left out whole. The port's bit 0x2 does not
         // bring it back, since the port belongs to that part.
         s.flags = 0x2 | 0x80 | 0x800 | 0x1000;
         s.http_port = 81;
         s.ipv6_present = true;
         s.ipv6_enabled = true;
         s.ipv6_auto_address = true;
         s.ipv6_dns_auto = true;
       },
       0,
       head + "IPv6:ON\xFF"
              "AUTOADR:ON\xFF"
              "v6DNSAUTO:ON\xFF\x03"},
      {"IPv6 only with a DNS count",
       [](unsi::network_setting& s) {
         // With the IPv4 part left out, a count of IPv4 servers contradicts the rest, and the
         // request is refused instead of dropping them silently.
         s.flags = 0x80;
         s.ipv6_present = true;
         s.dns_count = 1;
       },
       unsi::result_bad_request, ""},
      {"IPv6 disabled writes only the switch",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         s.flags |= 0x80;
         s.ipv6_present = true;
         // Once IPv6 is switched off, the automatic-address and DNS bits are not required, and no
         // further IPv6 field follows.
         s.ipv6_enabled = false;
       },
       0,
       head + "DHCP:ON\xFF"
              "DNSAUTO:ON\xFF"
              "IPv6:OFF\xFF\x03"},
      {"IPv6 enabled without the automatic-address bit",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         // Bit 0x800 is missing. With IPv6 enabled, the builder must be told whether the address
         // is automatic.
         s.flags |= 0x80 | 0x1000;
         s.ipv6_present = true;
         s.ipv6_enabled = true;
       },
       unsi::result_bad_request, ""},
      {"IPv6 fixed address without its bit",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         // 0x800 is set but the automatic address is not switched on, so a fixed address is
         // needed, and no bit announces one.
         s.flags |= 0x80 | 0x800 | 0x1000;
         s.ipv6_present = true;
         s.ipv6_enabled = true;
       },
       unsi::result_bad_request, ""},
      {"IPv6 without the DNS-automatic bit",
       [&](unsi::network_setting& s) {
         dhcp_on(s);
         // Here 0x1000 is missing, the IPv6 counterpart of the 0x40 that IPv4 requires.
         s.flags |= 0x80 | 0x800;
         s.ipv6_present = true;
         s.ipv6_enabled = true;
         s.ipv6_auto_address = true;
       },
       unsi::result_bad_request, ""},
  };
  for (const request_case& c : cases) {
    SCOPED_TRACE(c.name);
    unsi::network_setting s = base_setting();
    c.change(s);
    std::string request;
    // A wrong status ends the test at once, since the text would mean nothing. For refused
    // settings only the status is fixed, not what the string holds.
    ASSERT_EQ(c.result, unsi_vexo::build_network_request(s, "00-1a-2b-3c-4d-5e", request));
    if (c.result == 0) {
      EXPECT_BYTES(c.expected, request);
    }
  }
}

TEST(RebootRequest, FieldsInOrder) {
  // The login comes after the command here, whereas a network request has it directly after the
  // MAC. The MAC is written in the case it was passed in, so the caller chooses that with
  // request_mac_text.
  const std::string expected =
      "\x02"
      "SETMAC:00-1A-2B-3C-4D-5E"
      "\xFF"
      "REBOOT:ON"
      "\xFF"
      "IDPASS:cm9vdDpwdw=="
      "\xFF"
      "\x03";
  EXPECT_BYTES(expected, unsi_vexo::build_reboot_request("00-1A-2B-3C-4D-5E", "root", "pw"));
}

TEST(TimeRequest, ThursdayFourthOfMarch2021) {
  std::string request;
  ASSERT_EQ(
      0, unsi_vexo::build_time_request("00-1a-2b-3c-4d-5e", {2021, 3, 4, 5, 6, 7}, -60, request));
  // TIME is two digits each for year, month, day, hour, minute and second, then one for the
  // weekday: 21 03 04 05 06 07 and 5 for the Thursday. The caller gives no weekday, so the builder
  // works it out from the date. The offset -60 is written as passed.
  const std::string expected =
      "\x02"
      "SETMAC:00-1a-2b-3c-4d-5e"
      "\xFF"
      "TIME:2103040506075"
      "\xFF"
      "TIMEZONE:-60"
      "\xFF"
      "DTFORMAT:ymd"
      "\xFF"
      "\x03";
  EXPECT_BYTES(expected, request);
  // A time request carries no login; the builder takes neither user nor password.
  EXPECT_EQ(std::string::npos, request.find("IDPASS"));
}

}  // namespace
