#include "platform/sys/open_url.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace lorvane::platform {
namespace {

std::string find_on_path(const char* name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr && *path != '\0' ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos)
      end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    // Only absolute directories: a relative PATH entry would depend on our working folder.
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate = dir + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

bool open_url(const std::string& url) {
  const std::string program = find_on_path("xdg-open");
  if (program.empty())
    return false;
  // Prepared before fork: the children only call async-signal-safe functions.
  const char* const argv[] = {program.c_str(), url.c_str(), nullptr};
  const char* devnull = "/dev/null";

  // Two forks: the middle child exits at once, so the launcher is nobody's zombie
  // and we never wait for the browser.
  const pid_t middle = ::fork();
  if (middle < 0)
    return false;
  if (middle == 0) {
    ::setsid();
    const pid_t launcher = ::fork();
    if (launcher != 0)
      ::_exit(launcher < 0 ? 1 : 0);
    const int null_fd = ::open(devnull, O_RDONLY);
    if (null_fd >= 0)
      ::dup2(null_fd, STDIN_FILENO);
    // Our sockets and files are no business of the browser.
    ::close_range(3, ~0U, 0);
    ::execv(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0) {
    if (errno != EINTR)
      return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lorvane::platform
