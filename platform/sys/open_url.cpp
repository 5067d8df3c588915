#include "platform/sys/open_url.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/program_path.h"

namespace lorvane::platform {

bool open_url(const std::string& url) {
  const std::string program = find_program("xdg-open", path_or("/usr/local/bin:/usr/bin:/bin"));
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
