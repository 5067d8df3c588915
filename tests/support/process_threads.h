// The threads of this process as the kernel lists them, for tests that check a stop
// leaves none behind. Header only.
#pragma once

#include <dirent.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_files.h"

namespace lorvane::test {

// The names of this process's threads but Qt's worker pool ("Thread (pooled)"), whose
// threads come and go with painting on their own schedule.
inline std::vector<std::string> process_thread_names() {
  std::vector<std::string> names;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.')
        continue;
      std::string name = read_file(std::string("/proc/self/task/") + e->d_name + "/comm");
      while (!name.empty() && name.back() == '\n')
        name.pop_back();
      if (name.rfind("Thread (pooled)", 0) != 0)
        names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

inline int process_thread_count() { return static_cast<int>(process_thread_names().size()); }

// The count to compare with after a stop, taken once threads that were just joined (by a
// warm-up stop) have left the task list.
inline int baseline_thread_count() {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return process_thread_count();
}

// The thread count once it is back to `expected`, or what it still is after `limit`.
// A joined thread wakes its joiner before the kernel takes it off the process's task
// list, so a loaded machine may list it for a moment after the join.
inline int settled_thread_count(int expected,
                                std::chrono::milliseconds limit = std::chrono::seconds(2)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int count = process_thread_count();
  while (count != expected && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    count = process_thread_count();
  }
  return count;
}

// "name, name, ..." for a failure message.
inline std::string process_thread_list() {
  std::string text;
  for (const auto& name : process_thread_names())
    text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace lorvane::test
