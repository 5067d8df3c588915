// JSON lines, one per received datagram: time, interface, source, raw bytes in
// hex and what the simulator read from them. Each line is flushed at once so a
// test can read the file while the simulator runs.
#pragma once

#include <cstdio>
#include <string>

#include "tools/camsim/simulator.h"

namespace camsim {

class DatagramLog {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  explicit DatagramLog(const std::string& path);
  ~DatagramLog();
  DatagramLog(const DatagramLog&) = delete;
  DatagramLog& operator=(const DatagramLog&) = delete;

  void write(const Datagram& datagram, const std::string& interface, const Handled& handled);

 private:
  std::FILE* file_ = nullptr;
};

// The line for one datagram, without the newline.
std::string log_line(const Datagram& datagram, const std::string& interface, const Handled& handled,
                     std::chrono::system_clock::time_point when);

}  // namespace camsim
