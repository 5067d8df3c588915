// Records the live search's events as they reach the entry point callbacks, so
// tests can wait for them and count them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "discovery/local_async_host.h"
#include "discovery/search_time.h"
#include "discovery/unsi_entry.h"
#include "tests/support/unsi_address.h"

namespace lorvane::test {

enum class EventKind { found, updated, lost, changed };

struct SearchEvent {
  EventKind kind;
  std::string mac;      // lower-case MAC text
  std::string nic;      // dotted NIC address
  std::string address;  // dotted camera address
  std::uint16_t http_port = 0;
  std::string model;
  std::string version;
  std::chrono::steady_clock::time_point when;
};

std::string dotted(const unsi_address& address);
std::string mac_text_of(const std::uint8_t mac[6]);

// While it lives, the searches started run on a clock `rate` times faster than the real one:
// the program's periods, each passing in 1/rate of its time.
class QuickSearchClock {
 public:
  explicit QuickSearchClock(int rate) : rate_(rate) { unsi::set_search_time_rate(rate); }
  ~QuickSearchClock() { unsi::set_search_time_rate(1); }
  QuickSearchClock(const QuickSearchClock&) = delete;
  QuickSearchClock& operator=(const QuickSearchClock&) = delete;
  // How long a span of the program's time lasts on this clock.
  std::chrono::milliseconds operator()(std::chrono::milliseconds program_time) const {
    return program_time / rate_;
  }

 private:
  int rate_;
};

class SearchEvents {
 public:
  // Starts the live search through nic with this recorder's callbacks.
  int start(const unsi_address& nic);
  // The same through a host of the test's own (its clock, for one).
  int start(unsi::local_async_host& host, const unsi_address& nic);

  std::vector<SearchEvent> all() const;
  std::vector<SearchEvent> of(EventKind kind) const;
  std::size_t count(EventKind kind) const;
  void clear();
  // Waits until pred holds for the events so far; false after timeout.
  bool wait(const std::function<bool(const std::vector<SearchEvent>&)>& pred,
            std::chrono::milliseconds timeout) const;
  bool wait_count(EventKind kind, std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  static void on_device(EventKind kind, const unsi_device* device, void* user);
  static void on_found(const unsi_device* device, void* user);
  static void on_updated(const unsi_device* device, void* user);
  static void on_lost(const unsi_device* device, void* user);
  static void on_changed(void* user);
  void add(SearchEvent event);

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<SearchEvent> events_;
};

}  // namespace lorvane::test
