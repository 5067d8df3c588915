// One simulated camera: what it says in its reply and how it answers the
// network-setting, reboot and time requests addressed to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/camsim/codec.h"

namespace camsim {

enum class ReplyMode { unicast, broadcast, both };

std::optional<ReplyMode> parse_reply_mode(std::string_view text);
const char* reply_mode_name(ReplyMode mode);

struct Camera {
  Mac mac{};
  std::uint32_t ipv4 = 0;  // host order
  std::uint32_t mask = 0;
  std::uint32_t gateway = 0;
  bool dhcp = false;
  std::uint16_t http_port = 80;
  std::string model;
  bool sends_model = true;  // false: the reply leaves MODEL out, as older firmware does
  std::string serial;
  std::string version;
  bool dns_auto = true;
  std::vector<std::string> dns;  // DNS1.. in order, at most four
  Fields extra;                  // further reply fields (CH, SLOT, INFO, IPv6 keys ...)
  std::string admin_user;
  std::string admin_password;
  std::optional<ReplyMode> reply;      // unset: the simulator's mode
  bool mute_commands = false;          // answers the enquiry, never a request
  bool refuse_commands = false;        // answers every request with NAK
  bool keep_settings = false;          // ACKs a valid network setting but keeps its values
  std::optional<double> silent_after;  // seconds after start
  bool selected = true;                // affected by signals and --silent-after

  // Run-time state.
  bool silent = false;
  int revision = 0;      // bumped on SIGUSR2; changes SOFTVERSION
  std::string clock;     // last TIME value accepted
  std::string timezone;  // last TIMEZONE value accepted
  int reboots = 0;
};

// The enquiry reply; begins with the MAC field.
Bytes build_reply(const Camera& camera);

enum class RequestKind { enquiry, network, reboot, time, other };
const char* request_kind_name(RequestKind kind);

enum class Answer { none, replies, ack, nak };
const char* answer_name(Answer answer);

// What one request means for one camera; the simulator logs it and sends the answer.
struct Verdict {
  Answer answer = Answer::none;
  std::string reason;  // why a request is refused or ignored
};

RequestKind classify(const Fields& fields);

// Checks the credentials and values of a request addressed to camera and, when it
// is accepted, applies it. The MAC match is the caller's job.
Verdict answer_request(Camera& camera, RequestKind kind, const Fields& fields);

// "ACK:" or "NAK:" followed by the MAC text as the request wrote it.
Bytes build_answer(bool ack, const std::string& mac_as_sent);

}  // namespace camsim
