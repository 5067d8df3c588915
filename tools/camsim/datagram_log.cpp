/*
 * Turns each received datagram and the simulator's handling of it into one line of JSON and
 * appends it to a file. DatagramLog owns the file from construction to destruction; its write
 * stamps the current time, has log_line build the text, and flushes it. log_line itself touches no
 * file and takes the time as an argument, so its output depends only on its inputs.
 */
#include "tools/camsim/datagram_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace camsim {

namespace {

std::string utc_text(std::chrono::system_clock::time_point when) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
  const std::time_t seconds = static_cast<std::time_t>(ms.count() / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ms.count() % 1000));
  return text;
}

}  // namespace

std::string log_line(const Datagram& datagram, const std::string& interface, const Handled& handled,
                     std::chrono::system_clock::time_point when) {
  nlohmann::json line;
  line["time"] = utc_text(when);
  line["unix_ms"] =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  line["interface"] = interface;
  line["source"] = ipv4_text(datagram.source) + ":" + std::to_string(datagram.source_port);
  line["destination"] = ipv4_text(datagram.destination);
  line["size"] = datagram.bytes.size();
  line["hex"] = to_hex(datagram.bytes.data(), datagram.bytes.size());
  line["framed"] = handled.framed;
  // Without a valid frame handled.kind means nothing, so the line says "malformed" instead.
  line["kind"] = handled.framed ? request_kind_name(handled.kind) : "malformed";
  // Pairs in an array keep the order and repeated keys of the frame, which a JSON object would
  // lose.
  nlohmann::json fields = nlohmann::json::array();
  for (const auto& [key, value] : handled.fields)
    fields.push_back(nlohmann::json::array({key, value}));
  line["fields"] = std::move(fields);
  // target, replies and reason appear only when they apply, so a reader of the log must allow for
  // their absence.
  if (!handled.target.empty())
    line["target"] = handled.target;
  line["answer"] = answer_name(handled.answer);
  if (handled.answer == Answer::replies)
    line["replies"] = handled.replies;
  if (!handled.reason.empty())
    line["reason"] = handled.reason;
  // Bytes from the network need not be UTF-8; replace what is not.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

DatagramLog::DatagramLog(const std::string& path) {
  // Requests carry the administrator credentials (Base64 is no protection), and
  // the log keeps every byte: only the owner may read it.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  // On success the stream takes over the descriptor, and fclose closes both. If fdopen fails, the
  // descriptor is still ours and has to be closed by hand.
  if (fd >= 0)
    file_ = fdopen(fd, "a");
  if (file_ == nullptr) {
    if (fd >= 0)
      close(fd);
    throw std::runtime_error("cannot open log " + path);
  }
}

DatagramLog::~DatagramLog() {
  // file_ cannot be null here: when the constructor throws, no destructor runs.
  std::fclose(file_);
}

void DatagramLog::write(const Datagram& datagram, const std::string& interface,
                        const Handled& handled) {
  const std::string line = log_line(datagram, interface, handled, std::chrono::system_clock::now());
  std::fputs(line.c_str(), file_);
  // JSON escapes line breaks inside strings, so this newline is the only one and each datagram
  // stays on one line.
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace camsim
