/*
 * Turns the search's plain C callbacks into timestamped records that a test can copy, count or
 * wait for. Either start registers this recorder as the user pointer of four static callbacks,
 * which cast it back, append a record under the mutex and then wake the waiters. That pointer is
 * raw, so the recorder must stay alive and in place until the search has stopped. Readers take the
 * same mutex and get copies, so they may run while callbacks still arrive.
 */
#include "tests/net/search_events.h"

#include <algorithm>
#include <cstdio>

namespace lorvane::test {

std::string dotted(const unsi_address& address) {
  return std::to_string(address.bytes[0]) + "." + std::to_string(address.bytes[1]) + "." +
         std::to_string(address.bytes[2]) + "." + std::to_string(address.bytes[3]);
}

std::string mac_text_of(const std::uint8_t mac[6]) {
  // Six two-digit pairs and five dashes make 17 characters; the last byte is for the terminating
  // zero.
  char text[18];
  std::snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2], mac[3],
                mac[4], mac[5]);
  return text;
}

int SearchEvents::start(const unsi_address& nic) {
  return unsi_start_search(&nic, &SearchEvents::on_found, this, &SearchEvents::on_updated, this,
                           &SearchEvents::on_lost, this, &SearchEvents::on_changed, this);
}

int SearchEvents::start(unsi::local_async_host& host, const unsi_address& nic) {
  return host.start_search(&nic, &SearchEvents::on_found, this, &SearchEvents::on_updated, this,
                           &SearchEvents::on_lost, this, &SearchEvents::on_changed, this);
}

void SearchEvents::on_device(EventKind kind, const unsi_device* device, void* user) {
  // The record owns its strings, so it stays valid after the callback's device is gone.
  SearchEvent event{kind,
                    mac_text_of(device->mac),
                    dotted(device->nic_address),
                    dotted(device->address),
                    device->http_port,
                    device->model,
                    device->software_version,
                    std::chrono::steady_clock::now()};
  static_cast<SearchEvents*>(user)->add(std::move(event));
}

void SearchEvents::on_found(const unsi_device* device, void* user) {
  on_device(EventKind::found, device, user);
}
void SearchEvents::on_updated(const unsi_device* device, void* user) {
  on_device(EventKind::updated, device, user);
}
void SearchEvents::on_lost(const unsi_device* device, void* user) {
  on_device(EventKind::lost, device, user);
}
void SearchEvents::on_changed(void* user) {
  // A change brings no device: the texts stay empty and the port 0.
  SearchEvent event{};
  event.kind = EventKind::changed;
  event.when = std::chrono::steady_clock::now();
  static_cast<SearchEvents*>(user)->add(std::move(event));
}

void SearchEvents::add(SearchEvent event) {
  {
    std::lock_guard guard(lock_);
    events_.push_back(std::move(event));
  }
  // Notified after the lock is released, so a woken waiter need not block on it again.
  changed_.notify_all();
}

std::vector<SearchEvent> SearchEvents::all() const {
  std::lock_guard guard(lock_);
  return events_;
}

std::vector<SearchEvent> SearchEvents::of(EventKind kind) const {
  std::lock_guard guard(lock_);
  std::vector<SearchEvent> out;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
               [kind](const SearchEvent& e) { return e.kind == kind; });
  return out;
}

std::size_t SearchEvents::count(EventKind kind) const {
  // Takes no lock here: of() takes it, and the mutex is not recursive.
  return of(kind).size();
}

void SearchEvents::clear() {
  std::lock_guard guard(lock_);
  events_.clear();
}

bool SearchEvents::wait(const std::function<bool(const std::vector<SearchEvent>&)>& pred,
                        std::chrono::milliseconds timeout) const {
  std::unique_lock guard(lock_);
  // Events already recorded count, since pred is tried before sleeping. It runs with the lock
  // held, so it must not call all(), of() or count().
  return changed_.wait_for(guard, timeout, [&] { return pred(events_); });
}

bool SearchEvents::wait_count(EventKind kind, std::size_t count,
                              std::chrono::milliseconds timeout) const {
  // Enough means at least count: 3 events satisfy a wait for 2, and 0 returns at once.
  return wait(
      [&](const std::vector<SearchEvent>& events) {
        return static_cast<std::size_t>(
                   std::count_if(events.begin(), events.end(),
                                 [kind](const SearchEvent& e) { return e.kind == kind; })) >= count;
      },
      timeout);
}

}  // namespace lorvane::test
