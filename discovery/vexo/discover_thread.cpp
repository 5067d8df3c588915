#include "discovery/vexo/discover_thread.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>

#include "discovery/ip_address.h"
#include "discovery/search_time.h"

namespace unsi_vexo {

namespace asio = boost::asio;

std::atomic<int> search_cycle_ms{resend_period_ms};
std::atomic<std::size_t> live_queue_datagrams{queue_datagram_limit};

namespace {

std::int64_t now_seconds() {
  return unsi::search_clock_seconds();
}

// The search whose thread this is (set first thing on each of its threads).
thread_local const discover_thread* running_search = nullptr;

}  // namespace

discover_thread::discover_thread(unsi::async_host_interface* host, const unsi::ip_address& nic,
                                 const unsi::module_id& module, model_cache* models)
    : timer_(io_),
      host_(host),
      broadcast_(broadcast_endpoint()),
      enquiry_(build_enquiry()),
      module_(module),
      nic_(nic),
      models_(models),
      cycle_ms_(unsi::search_period_ms(search_cycle_ms.load())) {}

discover_thread::~discover_thread() {
  stop();
}

void discover_thread::start() {
  try {
    delivery_thread_ = std::thread([this] {
      running_search = this;
      delivery_main();
    });
    receive_thread_ = std::thread([this] {
      running_search = this;
      receive_main();
    });
    expiry_thread_ = std::thread([this] {
      running_search = this;
      expiry_main();
    });
  } catch (...) {
    stop();
    throw;
  }
}

void discover_thread::stop() {
  {
    std::lock_guard<std::mutex> guard(sleep_lock_);
    stop_flag_ = true;
  }
  sleep_wake_.notify_all();
  // The receive thread never waits for a report, so it ends at once.
  io_.stop();
  if (runs_here()) {
    queue_.close();
    return;  // joining would wait for this very thread
  }
  if (receive_thread_.joinable()) {
    receive_thread_.join();
  }
  // What is still queued is dropped; a report in progress is waited for.
  queue_.close();
  if (delivery_thread_.joinable()) {
    delivery_thread_.join();
  }
  if (expiry_thread_.joinable()) {
    expiry_thread_.join();
  }
}

bool discover_thread::runs_here() const {
  return running_search == this;
}

namespace {

bool same_adapter(const adapter_socket& s, const unsi::adapter_info& adapter) {
  return s.name == adapter.name && s.index == adapter.index &&
         std::memcmp(s.nic.bytes, adapter.address.bytes, 4) == 0;
}

}  // namespace

socket_counters* discover_thread::counters_for(const adapter_socket& s) {
  std::lock_guard<std::mutex> guard(counters_lock_);
  for (socket_counters& c : counters_) {
    if (c.name == s.name && std::memcmp(c.address.bytes, s.nic.bytes, 4) == 0) {
      return &c;
    }
  }
  return &counters_.emplace_back(s.name, s.nic);
}

void discover_thread::close_socket(adapter_socket& s) {
  boost::system::error_code ignored;
  s.socket.close(ignored);  // its pending receive ends with an error, unread
  if (s.counters != nullptr) {
    s.counters->open.store(false, std::memory_order_relaxed);
  }
}

void discover_thread::tell(received_datagram::kind what, const unsi::ip_address& nic) {
  received_datagram note;
  note.what = what;
  note.nic = nic;
  queue_.push_note(std::move(note));
}

void discover_thread::refresh_sockets(socket_list& opened) {
  std::vector<unsi::adapter_info> adapters;
  if (!select_adapters(nic_, adapters)) {
    return;  // the list cannot be read now: keep what we have
  }
  // The new list is built aside and swapped in only once it is complete: whatever
  // throws while it is built (no memory, say) leaves the current list whole, and the
  // cycle goes on with it.
  socket_list next;
  socket_list fresh;
  std::vector<bool> kept(sockets_.size(), false);
  // As at the start: the adapters after one whose socket cannot be bound get no
  // new socket in this round; the next round tries again.
  bool opening = true;
  for (const unsi::adapter_info& adapter : adapters) {
    if (unsi::to_text(adapter.address) == "0.0.0.0") {
      continue;
    }
    bool have = false;
    for (std::size_t i = 0; i < sockets_.size() && !have; ++i) {
      if (!kept[i] && !sockets_[i]->failed && same_adapter(*sockets_[i], adapter)) {
        next.push_back(sockets_[i]);
        kept[i] = true;
        have = true;
      }
    }
    if (have || !opening) {
      continue;
    }
    auto s = std::make_shared<adapter_socket>(io_);
    if (!open_adapter_socket(*s, adapter, true)) {
      boost::system::error_code ignored;
      s->socket.close(ignored);
      opening = false;
      continue;
    }
    s->counters = counters_for(*s);
    next.push_back(s);
    fresh.push_back(std::move(s));
  }

  adapters_ = std::move(adapters);
  sockets_.swap(next);
  opened.swap(fresh);
  // The sockets whose adapter went, changed, or failed are closed before the new ones
  // count as open, and the host is told in that order too: a socket replaced on the
  // same address (a receive error, an adapter plugged in again with a new interface
  // index) ends up open, for the host and in the counts.
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (!kept[i]) {
      close_socket(*next[i]);
    }
  }
  for (const auto& s : opened) {
    s->counters->open.store(true, std::memory_order_relaxed);
  }
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (!kept[i]) {
      tell(received_datagram::kind::adapter_closed, next[i]->nic);
    }
  }
  for (const auto& s : opened) {
    tell(received_datagram::kind::adapter_opened, s->nic);
  }
}

void discover_thread::receive_main() {
  run_cycle();
  try {
    io_.run();
  } catch (...) {
    // A handler must not take the process down; the search simply ends early.
  }
  sockets_.clear();  // before the I/O service they belong to goes
}

void discover_thread::send_enquiries() {
  cycles_.fetch_add(1, std::memory_order_relaxed);
  for (const auto& s : sockets_) {
    send_enquiry(*s);
  }
}

void discover_thread::send_enquiry(adapter_socket& s) {
  boost::system::error_code error;
  s.socket.send_to(asio::buffer(enquiry_), broadcast_, 0, error);
  if (!error && s.counters != nullptr) {
    bump(s.counters->sent);
  }
}

void discover_thread::keep(const adapter_socket& s, const std::uint8_t* data, std::size_t size,
                           std::int64_t now) {
  if (s.counters != nullptr) {
    bump(s.counters->received);
  }
  // Only the framing is checked here; the delivery thread reads the fields.
  if (size == 0 || size >= max_datagram || data[0] != frame_start || data[size - 1] != frame_end) {
    if (s.counters != nullptr) {
      bump(s.counters->unframed);
    }
    return;
  }
  received_datagram d;
  d.bytes.assign(reinterpret_cast<const char*>(data), size);
  d.nic = s.nic;
  d.when = now;
  d.counters = s.counters;
  batch_.push_back(std::move(d));
}

void discover_thread::start_receive(const std::shared_ptr<adapter_socket>& s) {
  s->socket.async_receive(
      asio::buffer(s->buffer), [this, s](const boost::system::error_code& error, std::size_t size) {
        if (error) {
          // Done for now; unless it was closed, the next cycle
          // gives its adapter a new socket.
          s->failed = true;
          return;
        }
        const std::int64_t now = now_seconds();
        keep(*s, s->buffer.data(), size, now);
        // What waits already is read many at a time.
        const auto take = [&](const std::uint8_t* data, std::size_t n) { keep(*s, data, n, now); };
        for (int read = 0; read < drain_limit && !stop_flag_;) {
          const int n = receive_many(*s, take);
          if (n <= 0) {
            break;
          }
          read += n;
        }
        const std::size_t dropped = queue_.push(batch_);
        if (dropped != 0 && s->counters != nullptr) {
          bump(s->counters->dropped, dropped);
        }
        start_receive(s);
      });
}

void discover_thread::deliver(const received_datagram& d) {
  switch (d.what) {
    case received_datagram::kind::adapter_opened:
      host_->on_adapter_opened(d.nic);
      return;
    case received_datagram::kind::adapter_closed:
      host_->on_adapter_closed(d.nic);
      return;
    case received_datagram::kind::datagram:
      break;
  }
  if (!read_camera_reply(reinterpret_cast<const std::uint8_t*>(d.bytes.data()), d.bytes.size(),
                         reply_)) {
    if (d.counters != nullptr) {
      bump(d.counters->unreadable);
    }
    return;
  }
  if (d.counters != nullptr) {
    bump(d.counters->read);
  }
  reply_.nic_address = d.nic;
  reply_.last_seen = d.when;
  reply_.module = module_;
  if (models_ != nullptr) {
    models_->remember(reply_.mac, reply_.model);
  }
  host_->on_found(reply_);
}

unsi::search_counters discover_thread::counters() const {
  unsi::search_counters out;
  out.cycles = cycles_.load(std::memory_order_relaxed);
  std::lock_guard<std::mutex> guard(counters_lock_);
  for (const socket_counters& c : counters_) {
    out.adapters.push_back(c.snapshot());
  }
  return out;
}

void discover_thread::delivery_main() {
  std::deque<received_datagram> taken;
  while (queue_.take(taken)) {
    for (const received_datagram& d : taken) {
      if (stop_flag_) {
        return;
      }
      try {
        deliver(d);
      } catch (...) {
        // A report that throws loses only itself.
      }
    }
  }
}

void discover_thread::arm_timer(int milliseconds) {
  timer_.expires_after(std::chrono::milliseconds(milliseconds));
  timer_.async_wait([this](const boost::system::error_code&) {
    if (stop_flag_) {
      return;
    }
    run_cycle();
  });
}

void discover_thread::run_cycle() {
  socket_list opened;
  try {
    refresh_sockets(opened);
  } catch (...) {
    // No adapters or no sockets: keep the sockets we have; the next cycle reads the list again.
  }
  send_enquiries();
  for (const auto& s : opened) {
    start_receive(s);
  }
  arm_timer(cycle_ms_);
}

void discover_thread::expiry_main() {
  std::unique_lock<std::mutex> guard(sleep_lock_);
  auto wake = std::chrono::steady_clock::now() +
              std::chrono::milliseconds(unsi::search_period_ms(first_expiry_check_ms));
  while (!sleep_wake_.wait_until(guard, wake, [this] { return stop_flag_.load(); })) {
    guard.unlock();
    try {
      host_->on_expire(silence_seconds);
    } catch (...) {
      // As on the delivery thread: a report that throws loses only itself.
    }
    guard.lock();
    wake = std::chrono::steady_clock::now() +
           std::chrono::milliseconds(unsi::search_period_ms(expiry_period_ms));
  }
}

}  // namespace unsi_vexo
