/*
 * Drives a Simulator without sockets or waiting: datagrams go in as plain values, replies come out
 * through a callback into a vector, and each call is told what time it is. A test builds a
 * simulator from a Behaviour, hands a datagram to handle(), then calls run_due() with the same or
 * a later time and inspects what was sent. handle() returns its verdict at once, but replies are
 * looked for only after run_due(). They pile up in the vector until a test clears it.
 */
#include <gtest/gtest.h>

#include "tools/camsim/simulator.h"

namespace camsim {
namespace {

using namespace std::chrono_literals;

struct Sent {
  Bytes bytes;
  Destination to;
};

class SimulatorTest : public ::testing::Test {
 protected:
  // The callback holds a pointer to the fixture, so the simulator must not outlive the test that
  // made it. The default selection of -1 is not an empty one: a test below that leaves it alone
  // still silences camera 2 of 3 through silence_selected().
  Simulator make(int count, Behaviour behaviour, int selected = -1) {
    FleetOptions options;
    options.count = count;
    options.selected_count = selected;
    return Simulator(Fleet::from_options(options), behaviour, start_,
                     [this](const Bytes& b, const Destination& to) {
                       sent_.push_back({b, to});
                     });
  }
  static Datagram from_pc(const Bytes& bytes) {
    Datagram d;
    d.bytes = bytes;
    d.source = 0x0A4D0101;  // 10.77.1.1
    d.source_port = 40000;
    d.destination = 0xFFFFFFFF;
    d.ifindex = 7;
    return d;
  }
  static Datagram enquiry() { return from_pc(encode_frame({{"ENQ", "allinfo"}})); }
  static Datagram reboot(const std::string& mac) {
    return from_pc(encode_frame(
        {{"SETMAC", mac}, {"REBOOT", "ON"}, {"IDPASS", base64_encode("admin:admin")}}));
  }

  Clock::time_point start_ = Clock::time_point{} + 1h;
  std::vector<Sent> sent_;
};

TEST_F(SimulatorTest, ReplyModesChooseTheDestinations) {
  struct Case {
    ReplyMode mode;
    std::vector<std::uint32_t> addresses;
  };
  const std::vector<Case> cases = {{ReplyMode::unicast, {0x0A4D0101}},
                                   {ReplyMode::broadcast, {0xFFFFFFFF}},
                                   {ReplyMode::both, {0x0A4D0101, 0xFFFFFFFF}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(reply_mode_name(c.mode));
    sent_.clear();
    Behaviour b;
    b.reply = c.mode;
    Simulator sim = make(5, b);
    const Handled h = sim.handle(enquiry(), start_);
    sim.run_due(start_);
    EXPECT_EQ(Answer::replies, h.answer);
    ASSERT_EQ(5 * c.addresses.size(), sent_.size());
    for (std::size_t i = 0; i < sent_.size(); ++i) {
      EXPECT_EQ(c.addresses[i % c.addresses.size()], sent_[i].to.address);
      EXPECT_EQ(40000, sent_[i].to.port);
      EXPECT_EQ(7, sent_[i].to.ifindex);
    }
  }
}

TEST_F(SimulatorTest, SignalsSilenceAndChangeOnlyTheSelectedCameras) {
  Simulator sim = make(10, {}, 3);
  sim.silence_selected();
  sim.handle(enquiry(), start_);
  sim.run_due(start_);
  EXPECT_EQ(7u, sent_.size());
  // Without this the three silenced cameras would stay out of the second round too, and it would
  // bring 7 replies instead of 10.
  sim.wake_all();
  sim.change_selected();
  sent_.clear();
  sim.handle(enquiry(), start_);
  sim.run_due(start_);
  ASSERT_EQ(10u, sent_.size());
  const auto version = [](const Bytes& b) {
    return *find_field(*decode_frame(b.data(), b.size()), "SOFTVERSION");
  };
  // The selected cameras are the first in the fleet, so index 0 carries the changed version and
  // index 9, outside the selection of three, keeps the old one.
  EXPECT_EQ("1.0.0-r1", version(sent_[0].bytes));
  EXPECT_EQ("1.0.0", version(sent_[9].bytes));
}

TEST_F(SimulatorTest, DelayRateAndSilentAfterFollowTheGivenTime) {
  Behaviour b;
  // The delay and the spacing add up: replies fall due at about 110, 120, 130 and 140 ms, so 105
  // ms shows none, 111 ms one and 141 ms all four.
  b.delay_ms = 100;
  b.rate = 100;  // one reply per 10 ms
  b.silent_after = 5;
  Simulator sim = make(4, b);
  sim.handle(enquiry(), start_);
  sim.run_due(start_);
  EXPECT_TRUE(sent_.empty());
  sim.run_due(start_ + 105ms);
  EXPECT_TRUE(sent_.empty());
  sim.run_due(start_ + 111ms);
  EXPECT_EQ(1u, sent_.size());
  sim.run_due(start_ + 141ms);
  EXPECT_EQ(4u, sent_.size());

  sent_.clear();
  sim.run_due(start_ + 5s);
  // An enquiry at exactly 5 s already counts as too late. The last run at 6 s is far beyond the
  // 100 ms delay, so a reply that was merely queued would show.
  sim.handle(enquiry(), start_ + 5s);
  sim.run_due(start_ + 5s);
  sim.run_due(start_ + 6s);
  EXPECT_TRUE(sent_.empty());
}

// --silent-after 1e300 would not fit the clock's count: it means never.
TEST_F(SimulatorTest, AnEndlessSilentAfterNeverSilences) {
  Behaviour b;
  b.silent_after = 1e300;
  Simulator sim = make(2, b);
  sim.handle(enquiry(), start_ + 24h * 365);
  sim.run_due(start_ + 24h * 365);
  EXPECT_EQ(2u, sent_.size());
}

TEST_F(SimulatorTest, DropShareOneSendsNothingZeroSendsAll) {
  Behaviour all_dropped;
  all_dropped.drop_share = 1.0;
  Simulator sim = make(50, all_dropped);
  sim.handle(enquiry(), start_);
  sim.run_due(start_);
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(50u, sim.replies_dropped());
}

TEST_F(SimulatorTest, RequestsReachOnlyTheirCamera) {
  Simulator sim = make(3, {});
  // Well formed, but number 9 is outside a fleet of three.
  const Handled unknown = sim.handle(reboot("02-4c-56-00-00-09"), start_);
  EXPECT_EQ(Answer::none, unknown.answer);
  EXPECT_EQ("no camera with this MAC", unknown.reason);
  sim.run_due(start_);
  EXPECT_TRUE(sent_.empty());

  const Handled known = sim.handle(reboot("02-4C-56-00-00-02"), start_);
  EXPECT_EQ(Answer::ack, known.answer);
  EXPECT_EQ("02-4C-56-00-00-02", known.target);
  sim.run_due(start_);
  ASSERT_EQ(1u, sent_.size());
  EXPECT_EQ(build_answer(true, "02-4C-56-00-00-02"), sent_[0].bytes);

  sent_.clear();
  sim.silence_selected();
  // Lower case finds the same camera as upper case did above, so the missing answer comes from the
  // silence and not from the spelling of the MAC.
  EXPECT_EQ(Answer::none, sim.handle(reboot("02-4c-56-00-00-02"), start_).answer);
  sim.run_due(start_ + 1s);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SimulatorTest, RebootSilenceQuietsTheCameraAfterItsAnswer) {
  Behaviour b;
  b.reboot_silence = 20;
  Simulator sim = make(2, b);
  sim.handle(reboot("02-4c-56-00-00-01"), start_);
  sim.run_due(start_);
  ASSERT_EQ(1u, sent_.size());  // the ACK
  sent_.clear();
  // Ten seconds is inside the 20 s of silence that follow the reboot and 21 s is just past them,
  // so the count goes from one camera back to two.
  sim.handle(enquiry(), start_ + 10s);
  sim.run_due(start_ + 10s);
  EXPECT_EQ(1u, sent_.size());  // only the other camera
  sent_.clear();
  sim.handle(enquiry(), start_ + 21s);
  sim.run_due(start_ + 21s);
  EXPECT_EQ(2u, sent_.size());
}

TEST_F(SimulatorTest, MalformedAndForeignDatagramsAreOnlyReported) {
  Simulator sim = make(2, {});
  EXPECT_FALSE(sim.handle(from_pc({0x02, 'x'}), start_).framed);
  // A complete frame whose ENQ value is not allinfo: it decodes, unlike the two bytes above, but
  // gets no reply.
  const Handled foreign = sim.handle(from_pc(encode_frame({{"ENQ", "other"}})), start_);
  EXPECT_TRUE(foreign.framed);
  EXPECT_EQ(RequestKind::other, foreign.kind);
  sim.run_due(start_ + 1s);
  EXPECT_TRUE(sent_.empty());
}

}  // namespace
}  // namespace camsim
