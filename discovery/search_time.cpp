#include "discovery/search_time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace unsi {

namespace {

std::atomic<int> rate_{1};
// Where the faster clock started: the system time and the steady time at that moment.
std::atomic<std::int64_t> origin_system_ms_{0};
std::atomic<std::int64_t> origin_steady_ms_{0};

template <typename Clock>
std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

}  // namespace

void set_search_time_rate(int rate) {
  origin_system_ms_ = now_ms<std::chrono::system_clock>();
  origin_steady_ms_ = now_ms<std::chrono::steady_clock>();
  rate_ = std::max(1, rate);
}

int search_time_rate() {
  return rate_.load();
}

std::int64_t search_clock_seconds() {
  const int rate = rate_.load();
  if (rate == 1) {
    return now_ms<std::chrono::system_clock>() / 1000;
  }
  const std::int64_t passed = now_ms<std::chrono::steady_clock>() - origin_steady_ms_.load();
  return (origin_system_ms_.load() + passed * rate) / 1000;
}

int search_period_ms(int milliseconds) {
  return std::max(1, milliseconds / rate_.load());
}

}  // namespace unsi
