// The open file descriptors of this process as the kernel lists them, for tests that
// check that a run leaves none behind. Header only.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <string>

namespace lorvane::test {

// How many descriptors are open; with sockets_only, only those that are sockets.
inline int process_fd_count(bool sockets_only = false) {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    const int own = dirfd(dir);
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.' || std::stoi(e->d_name) == own)
        continue;
      if (sockets_only) {
        char target[256] = {};
        const std::string path = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (n <= 0 || std::string(target, static_cast<std::size_t>(n)).rfind("socket:", 0) != 0)
          continue;
      }
      ++count;
    }
    closedir(dir);
  }
  return count;
}

}  // namespace lorvane::test
