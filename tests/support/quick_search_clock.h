// The tests' builds of lorvane-cli and lorvane link quick_search_clock.cpp beside the
// program's own objects: before main runs, their live search is set to run kQuickClockRate
// times faster (discovery/search_time.h). The programs themselves never change the pace.
#pragma once

#include <chrono>

namespace lorvane::test {

inline constexpr int kQuickClockRate = 10;

// How long a span of the program's search time lasts in those builds.
constexpr std::chrono::milliseconds OnQuickClock(std::chrono::milliseconds program_time) {
  return program_time / kQuickClockRate;
}

}  // namespace lorvane::test
