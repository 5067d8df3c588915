// lorvane-camsim over real UDP inside a namespace lab, checked with a bare client.
#include <gtest/gtest.h>
#include <signal.h>

#include <set>
#include <thread>

#include "tests/support/netns_lab.h"
#include "tests/support/raw_client.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

// Spelled out by hand, and used both as the datagram sent and as the bytes the log must show.
const Bytes kEnquiry = {0x02, 'E', 'N', 'Q', ':', 'a', 'l', 'l', 'i', 'n', 'f', 'o', 0xFF, 0x03};

// The value of KEY in a reply, read by hand: "KEY:" after 0x02 or 0xFF up to 0xFF.
std::string field(const Bytes& reply, const std::string& key) {
  // The byte before the key is part of the search, so "MAC" cannot match inside "SETMAC". For 0x02
  // "MAC:x" 0xFF the match is at 0, the value begins at 0 + 1 + 3 + 1 = 5 and ends before the 0xFF
  // at 6. Without a closing 0xFF the rest of the text is returned.
  const std::string text = text_of(reply);
  for (const std::string& lead : {std::string("\x02"), std::string("\xFF")}) {
    const auto at = text.find(lead + key + ":");
    if (at != std::string::npos) {
      const auto begin = at + lead.size() + key.size() + 1;
      return text.substr(begin, text.find('\xFF', begin) - begin);
    }
  }
  // A visible marker keeps an absent field apart from one with an empty value.
  return "<missing>";
}

// Two replies with the same MAC collapse into one entry, so comparing sizes reveals a camera that
// answered twice.
std::set<std::string> macs_of(const std::vector<Received>& replies) {
  std::set<std::string> macs;
  for (const auto& r : replies)
    macs.insert(field(r.bytes, "MAC"));
  return macs;
}

class CamsimLab : public NetnsLab {};

TEST_F(CamsimLab, EnquiryGetsOneReplyPerCameraAndIsLogged) {
  auto camsim = lab().start_camsim(1, {"--count", "300", "--http-port", "8000", "--http-port-step",
                                       "1", "--models", "LV-1,PLR-2"});
  RawClient client(lab().adapter(1).pc_interface);
  client.send(kEnquiry);
  // Returns as soon as 300 replies are in; the later collect, which must stay empty, is what
  // catches a surplus one.
  const auto replies = client.collect(300, 1500ms);
  ASSERT_EQ(300u, replies.size());
  EXPECT_EQ(300u, macs_of(replies).size());
  std::set<std::string> ports, models;
  for (const auto& r : replies) {
    EXPECT_EQ("10.77.1.2", r.source);
    EXPECT_FALSE(r.broadcast());
    EXPECT_EQ("MAC:", text_of(Bytes(r.bytes.begin() + 1, r.bytes.begin() + 5)));
    ports.insert(field(r.bytes, "WEBPORT"));
    models.insert(field(r.bytes, "MODEL"));
  }
  EXPECT_EQ(300u, ports.size());
  EXPECT_EQ((std::set<std::string>{"LV-1", "PLR-2"}), models);
  EXPECT_TRUE(client.collect(1, 300ms).empty()) << "no more than one reply per camera";

  // The log comes from another process and may lag behind the replies, so wait for the line before
  // reading it. One enquiry gives one line with the number of replies, not a line per camera.
  ASSERT_TRUE(camsim->wait_for_log("enquiry", 1, 2s));
  const auto line = camsim->log_of("enquiry").at(0);
  EXPECT_EQ(hex_of(kEnquiry), line["hex"]);
  EXPECT_EQ("lvcam1", line["interface"]);
  EXPECT_EQ("255.255.255.255", line["destination"]);
  EXPECT_TRUE(line["source"].get<std::string>().starts_with("10.77.1.1:"));
  EXPECT_EQ(300, line["replies"]);
}

TEST_F(CamsimLab, ReplyModesOverTheWire) {
  struct Case {
    const char* mode;
    std::size_t unicast;
    std::size_t broadcast;
  };
  for (const Case c : {Case{"unicast", 4, 0}, Case{"broadcast", 0, 4}, Case{"both", 4, 4}}) {
    SCOPED_TRACE(c.mode);
    auto camsim = lab().start_camsim(1, {"--count", "4", "--reply", c.mode});
    RawClient client(lab().adapter(1).pc_interface);
    client.send(kEnquiry);
    // Asks for one more than expected, so that collect listens until 700 ms pass in silence and a
    // surplus reply is counted. For "both" that is 4 + 4 + 1 = 9.
    const auto replies = client.collect(c.unicast + c.broadcast + 1, 700ms);
    std::size_t broadcast = 0;
    for (const auto& r : replies)
      broadcast += r.broadcast() ? 1 : 0;
    EXPECT_EQ(c.broadcast, broadcast);
    EXPECT_EQ(c.unicast, replies.size() - broadcast);
    // Stopped before the next pass starts another simulator on the same adapter, so that two
    // cannot answer one enquiry.
    EXPECT_EQ(0, camsim->stop());
  }
}

class CamsimTwoAdapters : public NetnsLab {
 protected:
  int adapters() const override { return 2; }
};

TEST_F(CamsimTwoAdapters, EachSimulatorAnswersThroughItsOwnInterface) {
  // The simulators differ in MAC prefix and in camera count, 3 against 5, so a reply that came
  // through the wrong interface shows in both.
  auto first =
      lab().start_camsim(1, {"--count", "3", "--mac-prefix", "02-00-01", "--reply", "broadcast"});
  auto second =
      lab().start_camsim(2, {"--count", "5", "--mac-prefix", "02-00-02", "--reply", "broadcast"});
  for (int adapter : {1, 2}) {
    SCOPED_TRACE(adapter);
    RawClient client(lab().adapter(adapter).pc_interface);
    client.send(kEnquiry);
    // Ten is more than the 3 + 5 cameras of both simulators together, so stray replies from the
    // other one would be collected too.
    const auto replies = client.collect(10, 700ms);
    ASSERT_EQ(adapter == 1 ? 3u : 5u, replies.size());
    for (const auto& mac : macs_of(replies)) {
      EXPECT_TRUE(mac.starts_with(adapter == 1 ? "02-00-01" : "02-00-02")) << mac;
    }
    for (const auto& r : replies)
      EXPECT_EQ(lab().adapter(adapter).camera_address, r.source);
  }
}

TEST_F(CamsimLab, RequestsAreAnsweredAppliedAndLoggedByteForByte) {
  auto camsim = lab().start_camsim(
      1, {"--count", "3", "--admin-user", "installer", "--admin-password", "s3cret"});
  RawClient client(lab().adapter(1).pc_interface);
  const std::string good = base64_of("installer:s3cret");
  // The MAC is in upper case while the replies show it in lower case: the camera must be found
  // regardless, and the answer must repeat the text as sent.
  const Bytes fixed = frame({{"SETMAC", "02-4C-56-00-00-02"},
                             {"IDPASS", good},
                             {"DHCP", "OFF"},
                             {"IPADR", "10.20.30.40"},
                             {"MASK", "255.255.0.0"},
                             {"GATEWAY", "10.20.0.1"},
                             {"WEBPORT", "8081"},
                             {"DNSAUTO", "OFF"},
                             {"DNS1", "10.20.0.53"}});
  struct Case {
    const char* name;
    Bytes request;
    std::string answer;  // empty: none expected
  };
  // The order matters, because the log checks at the end address the network requests by position:
  // wrong password, fixed address, unknown MAC.
  const std::vector<Case> cases = {
      {"wrong password",
       frame({{"SETMAC", "02-4c-56-00-00-02"},
              {"IDPASS", base64_of("installer:x")},
              {"DHCP", "ON"},
              {"DNSAUTO", "ON"}}),
       "NAK:02-4c-56-00-00-02"},
      {"fixed address, upper-case MAC", fixed, "ACK:02-4C-56-00-00-02"},
      {"unknown MAC", frame({{"SETMAC", "02-4c-56-00-00-09"}, {"IDPASS", good}, {"DHCP", "ON"}}),
       ""},
      {"reboot", frame({{"SETMAC", "02-4c-56-00-00-01"}, {"REBOOT", "ON"}, {"IDPASS", good}}),
       "ACK:02-4c-56-00-00-01"},
      {"time",
       frame({{"SETMAC", "02-4c-56-00-00-03"},
              {"TIME", "2103040506075"},
              {"TIMEZONE", "540"},
              {"DTFORMAT", "ymd"}}),
       "ACK:02-4c-56-00-00-03"},
  };
  std::size_t logged = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client.send(c.request);
    // Two are asked for although at most one is expected, so that a second answer would be
    // noticed.
    const auto answers = client.collect(2, 500ms);
    if (c.answer.empty()) {
      EXPECT_TRUE(answers.empty());
    } else {
      ASSERT_EQ(1u, answers.size());
      // The expected text is cut at its colon, "ACK" before it and the MAC after it, and framed
      // again to compare complete datagrams.
      EXPECT_EQ(frame({{c.answer.substr(0, 3), c.answer.substr(4)}}), answers[0].bytes);
    }
    // Cases other than "reboot" and "time" are logged as "network". Wrapping one side in
    // std::string compares characters; two plain C strings would compare as pointers.
    ASSERT_TRUE(camsim->wait_for_log(c.name == std::string("reboot") ? "reboot"
                                     : c.name == std::string("time") ? "time"
                                                                     : "network",
                                     1, 2s));
    const auto log = camsim->log();
    // The whole log is counted, whatever the event, so each request must add exactly one line,
    // even the one that gets no answer.
    ASSERT_EQ(++logged, log.size());
    EXPECT_EQ(hex_of(c.request), log.back()["hex"]);
  }

  // The accepted setting shows in the next reply.
  client.send(kEnquiry);
  const auto replies = client.collect(3, 700ms);
  ASSERT_EQ(3u, replies.size());
  for (const auto& r : replies) {
    if (field(r.bytes, "MAC") != "02-4c-56-00-00-02")
      continue;
    EXPECT_EQ("10.20.30.40", field(r.bytes, "IPADR"));
    EXPECT_EQ("255.255.0.0", field(r.bytes, "MASK"));
    EXPECT_EQ("10.20.0.1", field(r.bytes, "GATEWAY"));
    EXPECT_EQ("8081", field(r.bytes, "WEBPORT"));
    EXPECT_EQ("OFF", field(r.bytes, "DNSAUTO"));
    EXPECT_EQ("10.20.0.53", field(r.bytes, "DNS1"));
  }
  const auto network = camsim->log_of("network");
  // Reboot and time have events of their own, which leaves three lines here. The indexing below
  // needs them to exist, hence ASSERT.
  ASSERT_EQ(3u, network.size());
  EXPECT_EQ("wrong credentials", network[0]["reason"]);
  EXPECT_EQ("ACK", network[1]["answer"]);
  // The log keeps fields as name and value pairs in the order sent, with the MAC in the sender's
  // own case.
  EXPECT_EQ(nlohmann::json::array({"SETMAC", "02-4C-56-00-00-02"}), network[1]["fields"][0]);
  EXPECT_EQ("no camera with this MAC", network[2]["reason"]);
}

TEST_F(CamsimLab, SignalsSilenceChangeAndWakeCameras) {
  // With six cameras and a selection of two, SIGUSR1 leaves 6 - 2 = 4 answering, SIGHUP brings
  // back all six, and SIGUSR2 raises the revision of two.
  auto camsim = lab().start_camsim(1, {"--count", "6", "--select", "2"});
  RawClient client(lab().adapter(1).pc_interface);
  const auto ask = [&] {
    client.send(kEnquiry);
    // One more than the fleet has, so each round listens until 500 ms of silence and leaves no
    // late reply to be counted in the next.
    return client.collect(7, 500ms);
  };
  const auto await_signal = [&](int number, std::size_t expected) {
    camsim->signal(number);
    // The signal is handled asynchronously; ask until the count settles.
    std::vector<Received> replies;
    // Gives up after 20 rounds and returns the last replies, so the caller's check reports the
    // count that was really seen.
    for (int attempt = 0; attempt < 20; ++attempt) {
      replies = ask();
      if (replies.size() == expected)
        break;
    }
    return replies;
  };
  EXPECT_EQ(6u, ask().size());
  EXPECT_EQ(4u, await_signal(SIGUSR1, 4).size());
  auto woken = await_signal(SIGHUP, 6);
  ASSERT_EQ(6u, woken.size());
  camsim->signal(SIGUSR2);
  // The number of replies stays at six after SIGUSR2, so there is no count to wait for and a fixed
  // pause is used instead.
  std::this_thread::sleep_for(200ms);
  std::size_t changed = 0;
  for (const auto& r : ask())
    changed += field(r.bytes, "SOFTVERSION") == "1.0.0-r1" ? 1 : 0;
  EXPECT_EQ(2u, changed);
}

TEST_F(CamsimLab, MalformedDatagramsAreLoggedNotAnswered) {
  auto camsim = lab().start_camsim(1, {"--count", "2"});
  RawClient client(lab().adapter(1).pc_interface);
  // Has the start byte but no end byte. 0xC3 0x28 is also invalid UTF-8, so the log has to carry
  // the bytes as hexadecimal to show them exactly.
  const Bytes junk = {0x02, 'E', 'N', 'Q', 0xC3, 0x28};
  client.send(junk);
  EXPECT_TRUE(client.collect(1, 400ms).empty());
  ASSERT_TRUE(camsim->wait_for_log("malformed", 1, 2s));
  EXPECT_EQ(hex_of(junk), camsim->log_of("malformed")[0]["hex"]);
}

TEST_F(CamsimLab, EndsAfterItsDurationAndOnSigterm) {
  auto timed = lab().start_camsim(1, {"--count", "1", "--duration", "0.3", "--port", "2381"});
  // Polls for at most 100 x 20 ms = 2 s, well beyond the 0.3 s duration, and moves on as soon as
  // the process has ended.
  for (int i = 0; i < 100 && timed->running(); ++i)
    std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(timed->running());
  // stop() is called on a process that has already ended by itself and must still report 0.
  EXPECT_EQ(0, timed->stop());
  auto signalled = lab().start_camsim(1, {"--count", "1"});
  EXPECT_EQ(0, signalled->stop());
}

}  // namespace
}  // namespace lorvane::test
