#include "discovery/vexo/dm_vexo.h"

#include <cstring>
#include <ctime>
#include <deque>
#include <set>

#include <boost/asio/steady_timer.hpp>
#include <utility>  // before Asio: Boost 1.74 under C++20

#include "comlib/wipe_text.h"
#include "discovery/result_codes.h"
#include "discovery/unsi.h"
#include "discovery/vexo/adapter_socket.h"
#include "discovery/vexo/discover_thread.h"
#include "discovery/vexo/messages.h"

namespace unsi_vexo {

namespace asio = boost::asio;

dm_vexo::dm_vexo() = default;

dm_vexo::~dm_vexo() {
  // A search still running when the module goes must not outlive it.
  std::map<unsigned, std::shared_ptr<discover_thread>> running;
  {
    std::lock_guard<std::mutex> guard(searches_lock_);
    running.swap(searches_);
  }
  for (auto& [id, search] : running) {
    search->stop();
  }
}

unsi::module_id dm_vexo::id() {
  return unsi::builtin_module_id();
}

// --- continuous search -------------------------------------------------------

unsigned dm_vexo::start_discover(unsi::async_host_interface* host, const unsi::ip_address& nic) {
  if (host == nullptr) {
    return 0;
  }
  unsigned search_id = 0;
  try {
    search_id = ids_.allocate();
  } catch (const comlib::id_pool<unsigned, 1, 1000>::alloc_failed&) {
    return 0;
  }
  try {
    auto search = std::make_shared<discover_thread>(host, nic, id(), &models_);
    {
      std::lock_guard<std::mutex> guard(searches_lock_);
      searches_[search_id] = search;
    }
    try {
      search->start();
    } catch (...) {
      std::lock_guard<std::mutex> guard(searches_lock_);
      searches_.erase(search_id);
      throw;
    }
  } catch (...) {
    ids_.release(search_id);
    return 0;
  }
  return search_id;
}

void dm_vexo::stop_discover(unsigned search_id) {
  std::shared_ptr<discover_thread> search;
  {
    std::lock_guard<std::mutex> guard(searches_lock_);
    const auto found = searches_.find(search_id);
    if (found == searches_.end()) {
      ids_.release(search_id);
      return;
    }
    search = found->second;
  }
  if (search->runs_here()) {
    // A stop from inside the search's own report would join the thread it runs on:
    // refused, the search goes on (the host tells its caller so).
    return;
  }
  ids_.release(search_id);
  search->stop();
  std::lock_guard<std::mutex> guard(searches_lock_);
  searches_.erase(search_id);
}

// --- one-shot search ---------------------------------------------------------

int dm_vexo::search(unsi::search_callback callback, void* user, const unsi::ip_address& nic,
                    int timeout_seconds) {
  std::lock_guard<std::mutex> guard(oneshot_lock_);
  try {
    return search_locked(callback, user, nic, timeout_seconds);
  } catch (...) {
    return unsi::result_bind_failed;
  }
}

int dm_vexo::counted_search(unsi::search_callback callback, void* user, const unsi::ip_address& nic,
                            int timeout_seconds, unsi::search_counters& counters) {
  std::lock_guard<std::mutex> guard(oneshot_lock_);
  try {
    return search_locked(callback, user, nic, timeout_seconds, nullptr, &counters);
  } catch (...) {
    return unsi::result_bind_failed;
  }
}

bool dm_vexo::discover_counters(unsigned search_id, unsi::search_counters& out) {
  out = unsi::search_counters{};
  std::shared_ptr<discover_thread> search;
  {
    std::lock_guard<std::mutex> guard(searches_lock_);
    const auto found = searches_.find(search_id);
    if (found == searches_.end()) {
      return false;
    }
    search = found->second;
  }
  out = search->counters();
  return true;
}

namespace {

// Empties a one-shot operation's socket list before its I/O service goes: the
// sockets belong to that service and must not outlive it.
class socket_release {
 public:
  explicit socket_release(socket_list& sockets) : sockets_(sockets) {}
  ~socket_release() {
    close_all(sockets_);
    sockets_.clear();
  }
  socket_release(const socket_release&) = delete;
  socket_release& operator=(const socket_release&) = delete;

 private:
  socket_list& sockets_;
};

// A one-shot search's counts, one per socket, handed out when the search returns
// (whichever way it returns).
class oneshot_counts {
 public:
  explicit oneshot_counts(unsi::search_counters* out) : out_(out) {}
  ~oneshot_counts() {
    if (out_ == nullptr) {
      return;
    }
    *out_ = unsi::search_counters{};
    out_->cycles = counts_.empty() ? 0 : 1;
    for (const socket_counters& c : counts_) {
      out_->adapters.push_back(c.snapshot());
    }
  }
  oneshot_counts(const oneshot_counts&) = delete;
  oneshot_counts& operator=(const oneshot_counts&) = delete;

  socket_counters* add(const adapter_socket& s) {
    return out_ == nullptr ? nullptr : &counts_.emplace_back(s.name, s.nic);
  }

 private:
  unsi::search_counters* out_;
  std::deque<socket_counters> counts_;
};

}  // namespace

int dm_vexo::search_locked(const unsi::search_callback& callback, void* user,
                           const unsi::ip_address& nic, int timeout_seconds,
                           const std::uint8_t* until, unsi::search_counters* counters) {
  oneshot_counts counts(counters);  // declared before the sockets: outlives them
  sockets_.clear();
  adapters_ = select_adapters(nic);
  asio::io_context io;
  asio::steady_timer timer(io);
  const socket_release release(sockets_);  // declared after io: runs first
  const std::string enquiry = build_enquiry();
  const auto destination = broadcast_endpoint();

  for (const unsi::adapter_info& adapter : adapters_) {
    if (unsi::to_text(adapter.address) == "0.0.0.0") {
      continue;
    }
    auto s = std::make_shared<adapter_socket>(io);
    sockets_.push_back(s);
    if (!open_adapter_socket(*s, adapter, true)) {
      return unsi::result_bind_failed;
    }
    s->counters = counts.add(*s);
    if (s->counters != nullptr) {
      s->counters->open = true;
    }
  }

  // Replies are told apart by the 17 bytes after "MAC:" when the reply starts with
  // its MAC field (bytes 5 to 21). A shorter datagram gives the bytes it has. Only
  // camera replies (with a readable MAC) record their key, so a stray datagram that
  // starts like a camera's reply cannot hide that camera. Every reply is read, a
  // repeated one too, so that the model cache learns a model that a first,
  // model-less datagram with the same key did not carry.
  std::set<std::string> seen;
  unsi::device_info info;
  bool finished = false;
  // Hands one datagram to the callback; false when the callback ends listening.
  const auto take = [&](const adapter_socket& s, std::size_t size) {
    if (s.counters != nullptr) {
      bump(s.counters->received);
    }
    if (!read_camera_reply(s.buffer.data(), size, info)) {
      if (s.counters != nullptr) {
        bump(s.counters->unreadable);
      }
      return true;
    }
    if (s.counters != nullptr) {
      bump(s.counters->read);
    }
    info.nic_address = s.nic;
    models_.remember(info.mac, info.model);
    const std::size_t key_start = size < 5 ? size : 5;
    const std::size_t key_end = size < 22 ? size : 22;
    std::string key(reinterpret_cast<const char*>(s.buffer.data()) + key_start,
                    key_end - key_start);
    if (seen.count(key) == 0) {
      if (callback && !callback(info, user)) {
        return false;
      }
      seen.insert(std::move(key));
    }
    if (until != nullptr && std::memcmp(info.mac, until, 6) == 0) {
      // The one camera waited for has answered: the search is over.
      finished = true;
      timer.cancel();
      close_all(sockets_);
      return false;
    }
    return true;
  };
  std::function<void(const std::shared_ptr<adapter_socket>&)> receive;
  receive = [&](const std::shared_ptr<adapter_socket>& s) {
    s->socket.async_receive(
        asio::buffer(s->buffer), [&, s](const boost::system::error_code& error, std::size_t size) {
          if (error || !take(*s, size)) {
            return;  // closed by the timer, or the callback ends listening on this socket
          }
          for (int i = 0; i < drain_limit && !finished; ++i) {
            const long waiting = receive_waiting(*s);
            if (waiting < 0) {
              break;
            }
            if (!take(*s, static_cast<std::size_t>(waiting))) {
              return;
            }
          }
          if (!finished) {
            receive(s);
          }
        });
  };
  for (const auto& s : sockets_) {
    boost::system::error_code error;
    s->socket.send_to(asio::buffer(enquiry), destination, 0, error);
    if (!error && s->counters != nullptr) {
      bump(s->counters->sent);
    }
    receive(s);
  }
  const int seconds = timeout_seconds < 0 ? 0 : timeout_seconds;
  timer.expires_after(std::chrono::milliseconds(static_cast<std::int64_t>(seconds) * 1000));
  timer.async_wait([this](const boost::system::error_code& error) {
    if (!error) {
      close_all(sockets_);
    }
  });
  io.run();
  for (const auto& s : sockets_) {
    if (s->counters != nullptr) {
      s->counters->open = false;
    }
  }
  return unsi::result_ok;
}

bool dm_vexo::find_device(const unsi::ip_address& nic, const std::uint8_t mac[6],
                          int timeout_seconds, unsi::device_info& out) {
  std::lock_guard<std::mutex> guard(oneshot_lock_);
  bool found = false;
  try {
    search_locked(
        [&](const unsi::device_info& info, void*) {
          if (!found && std::memcmp(info.mac, mac, 6) == 0) {
            out = info;
            found = true;
          }
          return true;
        },
        nullptr, nic, timeout_seconds, mac);
  } catch (...) {
    return found;
  }
  return found;
}

int dm_vexo::tie_socket(int fd, const char* interface_name) {
  return bind_to_device(fd, interface_name);
}

void dm_vexo::request_search_buffer(int fd) {
  request_receive_buffer(fd, search_receive_buffer);
}

std::size_t dm_vexo::oneshot_sockets() const {
  std::lock_guard<std::mutex> guard(oneshot_lock_);
  return sockets_.size();
}

// --- model cache -------------------------------------------------------------

bool dm_vexo::learn_model(const unsi::ip_address& nic, const std::uint8_t mac[6],
                          std::string& model) {
  if (models_.find(mac, model)) {
    return true;
  }
  // Every reply teaches the cache (search_locked), a reply without MODEL too; the
  // search ends as soon as this camera has answered, model or not, or after the
  // full time-out when it does not.
  search_locked(nullptr, nullptr, nic, preliminary_search_seconds, mac);
  return models_.find(mac, model);
}

// --- commands ----------------------------------------------------------------

int dm_vexo::run_command(const unsi::ip_address& nic, const command& c) {
  sockets_.clear();
  adapters_ = select_adapters(nic);
  asio::io_context io;
  asio::steady_timer timer(io);
  const socket_release release(sockets_);  // declared after io: runs first
  const auto destination = broadcast_endpoint();

  auto on_answer = [&](const std::shared_ptr<adapter_socket>& s) {
    return [&, s](const boost::system::error_code& error, std::size_t size) {
      if (error) {
        return;
      }
      *c.state = match_answer(s->buffer.data(), size, c.mac_lower);
      if (*c.state == answer_ack || *c.state == answer_nak) {
        io.stop();
        return;
      }
      // Anything else ends listening on this socket; the wait goes on.
      *c.state = state_waiting;
    };
  };
  for (const unsi::adapter_info& adapter : adapters_) {
    if (unsi::to_text(adapter.address) == "0.0.0.0") {
      continue;
    }
    auto s = std::make_shared<adapter_socket>(io);
    if (!open_adapter_socket(*s, adapter, false) && c.stop_at_bind_failure) {
      boost::system::error_code ignored;
      s->socket.close(ignored);
      break;
    }
    boost::system::error_code ignored;
    s->socket.send_to(asio::buffer(c.request), destination, 0, ignored);
    s->socket.async_receive(asio::buffer(s->buffer), on_answer(s));
    sockets_.push_back(s);
  }
  timer.expires_after(std::chrono::milliseconds(answer_wait_ms));
  timer.async_wait([&](const boost::system::error_code& error) {
    if (error) {
      return;
    }
    if (*c.state == state_waiting) {
      *c.state = state_timeout;
    }
    close_all(sockets_);
  });
  io.run();
  return *c.state;
}

namespace {

int by_state(int state, int refused, int timeout, int no_answer) {
  switch (state) {
    case state_ack:
      return unsi::result_ok;
    case state_nak:
      return refused;
    case state_timeout:
      return timeout;
    default:
      return no_answer;
  }
}

}  // namespace

int dm_vexo::run_request(const unsi::ip_address& nic, const std::uint8_t mac[6], int& state,
                         bool stop_at_bind_failure, const command_results& results,
                         const request_builder& build) {
  std::lock_guard<std::mutex> guard(oneshot_lock_);
  try {
    std::string model;
    if (!learn_model(nic, mac, model)) {
      return results.timeout;
    }
    state = state_waiting;
    command c;
    // The request holds the credentials: wiped however the command ends.
    const struct request_wipe {
      std::string& text;
      ~request_wipe() { comlib::wipe_text(text); }
    } wipe{c.request};
    c.mac_lower = mac_text(mac);
    const int built = build(request_mac_text(mac, model), c.request);
    if (built != unsi::result_ok) {
      return built;
    }
    c.state = &state;
    c.stop_at_bind_failure = stop_at_bind_failure;
    return by_state(run_command(nic, c), results.refused, results.timeout, results.no_answer);
  } catch (...) {
    return results.no_answer;
  }
}

int dm_vexo::set_network(const unsi::ip_address& nic, const unsi::network_setting& setting) {
  return run_request(
      nic, setting.mac, network_state_, false,
      {unsi::result_network_refused, unsi::result_network_timeout, unsi::result_network_no_answer},
      [&](const std::string& target, std::string& request) {
        return build_network_request(setting, target, request);
      });
}

int dm_vexo::reboot(const unsi::ip_address& nic, const unsi::network_setting& setting) {
  return run_request(
      nic, setting.mac, reboot_state_, true,
      {unsi::result_reboot_refused, unsi::result_reboot_timeout, unsi::result_reboot_no_answer},
      [&](const std::string& target, std::string& request) {
        request = build_reboot_request(target, setting.user, setting.password);
        return unsi::result_ok;
      });
}

int dm_vexo::set_time(const unsi::ip_address& nic, const unsi::time_setting& setting) {
  return run_request(
      nic, setting.mac, time_state_, false,
      {unsi::result_time_refused, unsi::result_time_timeout, unsi::result_time_no_answer},
      [&](const std::string& target, std::string& request) {
        // The camera takes this machine's local time.
        const std::time_t when = static_cast<std::time_t>(setting.time);
        std::tm local{};
        if (localtime_r(&when, &local) == nullptr) {
          return unsi::result_bad_request;
        }
        const comlib::datetime value{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour,        local.tm_min,     local.tm_sec};
        return build_time_request(target, value, setting.time_zone, request);
      });
}

}  // namespace unsi_vexo
