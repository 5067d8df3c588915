/*
 * Reads the /proc/self/exe link into a buffer that doubles, up to 65536 bytes.
 */
#include "platform/sys/module_path.h"

#include <unistd.h>

#include <vector>

namespace lorvane::platform {

std::string executable_path() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (got < 0)
      return {};
    // readlink cuts silently, so 256 bytes in a 256-byte buffer forces a retry at 512.
    if (static_cast<std::size_t>(got) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(got));
    }
    if (buffer.size() >= 65536)
      return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace lorvane::platform
