/*
 * Picks the search path from the environment or a fallback, then probes its folders in order for
 * an executable file.
 */
#include "platform/sys/program_path.h"

#include <unistd.h>

#include <cstdlib>

namespace lorvane::platform {

std::string path_or(std::string_view fallback) {
  const char* path = std::getenv("PATH");
  return path != nullptr && *path != '\0' ? std::string(path) : std::string(fallback);
}

std::string find_program(std::string_view name, std::string_view dirs) {
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // The last piece has no colon, so it ends at the string's end and `start` then passes the
    // size: "/bin:/opt" gives starts 0, 5 and 10, and 10 > 9 stops.
    std::size_t end = dirs.find(':', start);
    if (end == std::string_view::npos)
      end = dirs.size();
    const std::string_view dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate(dir);
      candidate += '/';
      candidate += name;
      if (::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace lorvane::platform
