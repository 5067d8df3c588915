// The cameras at work: takes each received datagram, decides what the cameras
// answer, and schedules the answers with the configured delay, jitter, drop
// share and rate. Time is passed in, so the decisions do not depend on a clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "tools/camsim/fleet.h"
#include "tools/camsim/udp_port.h"

namespace camsim {

using Clock = std::chrono::steady_clock;

struct Behaviour {
  ReplyMode reply = ReplyMode::unicast;
  double delay_ms = 0;
  double jitter_ms = 0;
  double drop_share = 0;      // 0..1 of enquiry replies left unsent
  double rate = 0;            // enquiry replies per second; 0 = as fast as possible
  double silent_after = -1;   // seconds; selected cameras fall silent then (-1 = never)
  double reboot_silence = 0;  // seconds a camera stays silent after an accepted reboot
  std::uint32_t seed = 0;
};

// What the simulator made of one datagram; the log writes it out.
struct Handled {
  bool framed = false;
  RequestKind kind = RequestKind::other;
  Fields fields;
  std::string target;  // SETMAC value of a request
  Answer answer = Answer::none;
  std::size_t replies = 0;  // enquiry replies scheduled
  std::string reason;
};

class Simulator {
 public:
  using Send = std::function<void(const Bytes&, const Destination&)>;

  Simulator(Fleet fleet, Behaviour behaviour, Clock::time_point start, Send send);

  Handled handle(const Datagram& datagram, Clock::time_point now);

  // Sends what is due and applies timed silences; returns when the next thing is due.
  Clock::time_point run_due(Clock::time_point now);

  void silence_selected();
  void change_selected();
  void wake_all();

  const Fleet& fleet() const { return fleet_; }
  std::uint64_t replies_sent() const { return replies_sent_; }
  std::uint64_t replies_dropped() const { return replies_dropped_; }
  std::uint64_t answers_sent() const { return answers_sent_; }

 private:
  struct Pending {
    Clock::time_point due;
    std::uint64_t order;
    std::size_t camera;
    Destination to;
    Bytes answer;  // empty: the camera's current reply, built when sent
    bool operator>(const Pending& other) const {
      return due != other.due ? due > other.due : order > other.order;
    }
  };

  Clock::time_point reply_time(Clock::time_point now);
  bool quiet(std::size_t camera, Clock::time_point now) const;
  void schedule(Clock::time_point due, std::size_t camera, Destination to, Bytes answer);
  void send_reply(std::size_t camera, const Destination& to);
  std::vector<Destination> destinations(const Camera& camera, const Datagram& datagram) const;

  Fleet fleet_;
  Behaviour behaviour_;
  Send send_;
  std::mt19937 random_;
  std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending_;
  std::uint64_t order_ = 0;
  Clock::time_point next_slot_{};
  std::vector<Clock::time_point> quiet_until_;
  std::vector<std::pair<Clock::time_point, std::size_t>> silences_;  // sorted, latest first
  std::uint64_t replies_sent_ = 0;
  std::uint64_t replies_dropped_ = 0;
  std::uint64_t answers_sent_ = 0;
};

}  // namespace camsim
