#include "discovery/vexo/discover_thread.h"

#include <chrono>
#include <deque>

#include "discovery/ip_address.h"

namespace unsi_vexo {

namespace asio = boost::asio;

namespace {

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

discover_thread::discover_thread(unsi::async_host_interface* host, const unsi::ip_address& nic,
                                 const unsi::module_id& module, model_cache* models)
    : timer_(io_),
      host_(host),
      broadcast_(broadcast_endpoint()),
      enquiry_(build_enquiry()),
      module_(module),
      nic_(nic),
      models_(models) {}

discover_thread::~discover_thread() {
  stop();
}

void discover_thread::start() {
  try {
    delivery_thread_ = std::thread([this] { delivery_main(); });
    receive_thread_ = std::thread([this] { receive_main(); });
    expiry_thread_ = std::thread([this] { expiry_main(); });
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

void discover_thread::prepare_sockets() {
  adapters_ = select_adapters(nic_);
  sockets_.clear();
  for (const unsi::adapter_info& adapter : adapters_) {
    if (unsi::to_text(adapter.address) == "0.0.0.0") {
      continue;
    }
    auto s = std::make_shared<adapter_socket>(io_);
    if (!open_adapter_socket(*s, adapter, true)) {
      break;  // the adapters after a failed binding get no socket
    }
    sockets_.push_back(s);
  }
}

void discover_thread::receive_main() {
  try {
    prepare_sockets();
  } catch (...) {
    // No adapters or no sockets: the search keeps running on what it has.
  }
  for (const auto& s : sockets_) {
    send_enquiry(*s);
    start_receive(s);
  }
  arm_timer(resend_period_ms);
  try {
    io_.run();
  } catch (...) {
    // A handler must not take the process down; the search simply ends early.
  }
  sockets_.clear();  // before the I/O service they belong to goes
}

void discover_thread::send_enquiry(adapter_socket& s) {
  boost::system::error_code ignored;
  s.socket.send_to(asio::buffer(enquiry_), broadcast_, 0, ignored);
}

void discover_thread::keep(const adapter_socket& s, std::size_t size, std::int64_t now) {
  // Only the framing is checked here; the delivery thread reads the fields.
  if (size == 0 || size >= max_datagram || s.buffer[0] != frame_start ||
      s.buffer[size - 1] != frame_end) {
    return;
  }
  received_datagram d;
  d.bytes.assign(reinterpret_cast<const char*>(s.buffer.data()), size);
  d.nic = s.nic;
  d.when = now;
  batch_.push_back(std::move(d));
}

void discover_thread::start_receive(const std::shared_ptr<adapter_socket>& s) {
  s->socket.async_receive(asio::buffer(s->buffer),
                          [this, s](const boost::system::error_code& error, std::size_t size) {
                            if (error) {
                              return;  // this socket is done for the rest of the search
                            }
                            const std::int64_t now = now_seconds();
                            keep(*s, size, now);
                            for (int i = 0; i < drain_limit && !stop_flag_; ++i) {
                              const long waiting = receive_waiting(*s);
                              if (waiting < 0) {
                                break;
                              }
                              keep(*s, static_cast<std::size_t>(waiting), now);
                            }
                            queue_.push(batch_);
                            start_receive(s);
                          });
}

void discover_thread::deliver(const received_datagram& d) {
  if (!read_camera_reply(reinterpret_cast<const std::uint8_t*>(d.bytes.data()), d.bytes.size(),
                         reply_)) {
    return;
  }
  reply_.nic_address = d.nic;
  reply_.last_seen = d.when;
  reply_.module = module_;
  if (models_ != nullptr) {
    models_->remember(reply_.mac, reply_.model);
  }
  host_->on_found(reply_);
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
    for (const auto& s : sockets_) {
      send_enquiry(*s);
    }
    arm_timer(resend_period_ms);
  });
}

void discover_thread::expiry_main() {
  std::unique_lock<std::mutex> guard(sleep_lock_);
  auto wake = std::chrono::steady_clock::now() + std::chrono::milliseconds(first_expiry_check_ms);
  while (!sleep_wake_.wait_until(guard, wake, [this] { return stop_flag_.load(); })) {
    guard.unlock();
    host_->on_expire(silence_seconds);
    guard.lock();
    wake = std::chrono::steady_clock::now() + std::chrono::milliseconds(expiry_period_ms);
  }
}

}  // namespace unsi_vexo
