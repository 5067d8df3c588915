/*
 * Turns received datagrams into scheduled answers and sends them when their time comes. handle
 * decides what a datagram deserves and puts the results in pending_; nothing leaves until the
 * caller runs run_due, which also applies the timed silences and tells the caller how long it may
 * sleep. Enquiry replies are queued as empty entries and built at sending, so they show the
 * camera's state at that moment, while ACK and NAK are queued as finished bytes. A camera takes no
 * new request while its silent flag is set or its quiet_until_ time lies ahead.
 */
#include "tools/camsim/simulator.h"

#include <algorithm>

namespace camsim {

namespace {

// Seconds from a file or the command line; beyond about 30 years is as good as never and
// would not fit the clock's count.
Clock::duration from_seconds(double seconds) {
  const double bounded = std::min(seconds, 1e9);
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));
}

}  // namespace

// quiet_until_ is sized from fleet_, not from the moved-from parameter, which works because fleet_
// is declared, and so initialised, first.
Simulator::Simulator(Fleet fleet, Behaviour behaviour, Clock::time_point start, Send send)
    : fleet_(std::move(fleet)),
      behaviour_(behaviour),
      send_(std::move(send)),
      random_(behaviour.seed),
      quiet_until_(fleet_.cameras().size(), Clock::time_point::min()) {
  const auto& cameras = fleet_.cameras();
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    // A camera's own time wins even when it is not selected, and a negative one there keeps it
    // from falling silent by itself.
    double after = -1;
    if (cameras[i].silent_after) {
      after = *cameras[i].silent_after;
    } else if (cameras[i].selected) {
      after = behaviour_.silent_after;
    }
    if (after >= 0)
      silences_.emplace_back(start + from_seconds(after), i);
  }
  std::sort(silences_.begin(), silences_.end(), std::greater<>());
}

bool Simulator::quiet(std::size_t camera, Clock::time_point now) const {
  return fleet_.cameras()[camera].silent || now < quiet_until_[camera];
}

std::vector<Destination> Simulator::destinations(const Camera& camera,
                                                 const Datagram& datagram) const {
  const ReplyMode mode = camera.reply.value_or(behaviour_.reply);
  std::vector<Destination> to;
  if (mode != ReplyMode::broadcast) {
    to.push_back({datagram.source, datagram.source_port, datagram.ifindex});
  }
  if (mode != ReplyMode::unicast) {
    to.push_back({0xFFFFFFFFu, datagram.source_port, datagram.ifindex});
  }
  return to;
}

// Moves the random sequence and the rate slot on, so it must run once per reply. With a rate of
// 10, two replies handled at time 0 without delay fall due at 100 and 200 ms. After an idle spell
// the slots restart from the present, so unused ones do not add up to a burst.
Clock::time_point Simulator::reply_time(Clock::time_point now) {
  double delay = behaviour_.delay_ms;
  if (behaviour_.jitter_ms > 0) {
    std::uniform_real_distribution<double> jitter(-behaviour_.jitter_ms, behaviour_.jitter_ms);
    delay += jitter(random_);
  }
  auto due = now + from_seconds(std::max(0.0, delay) / 1000.0);
  if (behaviour_.rate > 0) {
    next_slot_ = std::max(next_slot_, due) + from_seconds(1.0 / behaviour_.rate);
    due = next_slot_;
  }
  return due;
}

void Simulator::schedule(Clock::time_point due, std::size_t camera, Destination to, Bytes answer) {
  pending_.push({due, order_++, camera, to, std::move(answer)});
}

void Simulator::send_reply(std::size_t camera, const Destination& to) {
  send_(build_reply(fleet_.cameras()[camera]), to);
  ++replies_sent_;
}

Handled Simulator::handle(const Datagram& datagram, Clock::time_point now) {
  Handled out;
  auto fields = decode_frame(datagram.bytes.data(), datagram.bytes.size());
  if (!fields) {
    out.reason = "not framed";
    return out;
  }
  out.framed = true;
  out.fields = std::move(*fields);
  out.kind = classify(out.fields);

  if (out.kind == RequestKind::enquiry) {
    out.answer = Answer::replies;
    std::bernoulli_distribution drop(std::clamp(behaviour_.drop_share, 0.0, 1.0));
    auto& cameras = fleet_.cameras();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
      if (quiet(i, now))
        continue;
      for (const auto& to : destinations(cameras[i], datagram)) {
        // Drawn per destination, so in mode both one copy may be lost and the other sent. A
        // dropped copy uses up no rate slot.
        if (behaviour_.drop_share > 0 && drop(random_)) {
          ++replies_dropped_;
          continue;
        }
        ++out.replies;
        // Replies leave from run_due, after the caller has logged the enquiry;
        // without delay or rate they all fall due at once and go out in a tight loop.
        schedule(reply_time(now), i, to, {});
      }
    }
    return out;
  }
  if (out.kind == RequestKind::other) {
    out.reason = "not a request";
    return out;
  }

  out.target = *find_field(out.fields, "SETMAC");
  Camera* camera = fleet_.find(out.target);
  if (camera == nullptr) {
    out.reason = "no camera with this MAC";
    return out;
  }
  const auto index = static_cast<std::size_t>(camera - fleet_.cameras().data());
  if (quiet(index, now)) {
    out.reason = "camera silent";
    return out;
  }
  const Verdict verdict = answer_request(*camera, out.kind, out.fields);
  out.answer = verdict.answer;
  out.reason = verdict.reason;
  if (verdict.answer != Answer::ack && verdict.answer != Answer::nak)
    return out;

  Bytes answer = build_answer(verdict.answer == Answer::ack, out.target);
  const auto due = now + from_seconds(std::max(0.0, behaviour_.delay_ms) / 1000.0);
  for (const auto& to : destinations(*camera, datagram)) {
    schedule(due, index, to, answer);
  }
  // With a delay of 20 ms and a silence of 5 s, the camera takes part again 5.021 s after the
  // request.
  if (out.kind == RequestKind::reboot && verdict.answer == Answer::ack &&
      behaviour_.reboot_silence > 0) {
    // The answer still leaves; the camera is quiet from just after it.
    quiet_until_[index] =
        due + std::chrono::milliseconds(1) + from_seconds(behaviour_.reboot_silence);
  }
  return out;
}

Clock::time_point Simulator::run_due(Clock::time_point now) {
  // Silences come first, so a reply due at the same moment as its camera's silence is not sent.
  while (!silences_.empty() && silences_.back().first <= now) {
    fleet_.cameras()[silences_.back().second].silent = true;
    silences_.pop_back();
  }
  while (!pending_.empty() && pending_.top().due <= now) {
    const Pending& next = pending_.top();
    // An accepted reboot silences the camera before its ACK is due, so finished answers go out
    // without asking quiet.
    if (!next.answer.empty()) {
      send_(next.answer, next.to);
      ++answers_sent_;
    } else if (!quiet(next.camera, now)) {
      send_reply(next.camera, next.to);
    }
    pending_.pop();
  }
  auto wake = Clock::time_point::max();
  if (!pending_.empty())
    wake = pending_.top().due;
  if (!silences_.empty())
    wake = std::min(wake, silences_.back().first);
  return wake;
}

void Simulator::silence_selected() {
  for (auto& camera : fleet_.cameras()) {
    if (camera.selected)
      camera.silent = true;
  }
}

void Simulator::change_selected() {
  for (auto& camera : fleet_.cameras()) {
    if (camera.selected)
      ++camera.revision;
  }
}

// Timed silences already applied do not return, but those still in silences_ take effect when
// their time comes.
void Simulator::wake_all() {
  for (auto& camera : fleet_.cameras())
    camera.silent = false;
  std::fill(quiet_until_.begin(), quiet_until_.end(), Clock::time_point::min());
}

}  // namespace camsim
