/*
 * Obtains the password from the environment, standard input or the terminal, in that order of
 * preference, and returns it in a SecretText that wipes its characters when destroyed or moved
 * from. Standard input and the terminal share one line reader. While the terminal's echo is off,
 * file-level variables let a signal handler restore it, so only one prompt may be active at a
 * time.
 */
#include "tools/cli/password.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "comlib/wipe_text.h"

namespace lorvane::cli {
namespace {

constexpr const char* kVariable = "LORVANE_PASSWORD";
constexpr const char* kPrompt = "Administrator password: ";
constexpr std::size_t kMaxLength = 1024;

// The terminal's settings while echo is off, restored by the signal handler too.
int g_tty = -1;
termios g_saved{};
struct sigaction g_old_actions[3];
constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};

// Restoring the default action and raising the signal again makes the process end by that signal,
// as its parent expects, but with echo back on.
extern "C" void restore_and_reraise(int signal_number) {
  if (g_tty >= 0)
    tcsetattr(g_tty, TCSAFLUSH, &g_saved);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void write_all(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0 && errno != EINTR)
      return;
    if (n > 0) {
      text += n;
      left -= static_cast<std::size_t>(n);
    }
  }
}

std::optional<SecretText> ask_terminal(std::string& error) {
  const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (tty < 0) {
    error = "no terminal to ask the password on: set LORVANE_PASSWORD or use --password-stdin";
    return std::nullopt;
  }
  termios saved{};
  const bool is_terminal = tcgetattr(tty, &saved) == 0;
  if (is_terminal) {
    // Saved settings first, then g_tty, then the handlers: the handler takes a non-negative g_tty
    // as proof that g_saved is filled.
    g_saved = saved;
    g_tty = tty;
    struct sigaction action {};
    action.sa_handler = restore_and_reraise;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i)
      sigaction(kSignals[i], &action, &g_old_actions[i]);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // ECHONL still shows the newline of the Enter key, so later output starts on a fresh line.
    quiet.c_lflag |= ECHONL;
    tcsetattr(tty, TCSAFLUSH, &quiet);
  }
  write_all(tty, kPrompt);
  auto line = ReadSecretLine(tty, kMaxLength);
  if (is_terminal) {
    // The terminal is restored before g_tty is cleared, so a signal in between still finds valid
    // settings to apply.
    tcsetattr(tty, TCSAFLUSH, &saved);
    g_tty = -1;
    for (int i = 0; i < 3; ++i)
      sigaction(kSignals[i], &g_old_actions[i], nullptr);
  }
  ::close(tty);
  if (!line)
    error = "no password was typed";
  return line;
}

}  // namespace

SecretText::SecretText(std::string text) : text_(std::move(text)) {
  comlib::wipe_text(text);
}

SecretText::~SecretText() {
  comlib::wipe_text(text_);
}

// A move copies a short text's characters out of the string object and leaves
// them there (only a long text's buffer changes hands): the moved-from string is
// wiped whole, its size being zero already.
SecretText::SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) {
  comlib::wipe_text(other.text_);
}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
  if (this != &other) {
    // The old secret is wiped before the move, which may release its buffer.
    comlib::wipe_text(text_);
    text_ = std::move(other.text_);
    comlib::wipe_text(other.text_);
  }
  return *this;
}

// Reads one byte at a time so that nothing after the newline is taken from the descriptor.
std::optional<SecretText> ReadSecretLine(int fd, std::size_t max_length) {
  std::string line;
  line.reserve(max_length + 1);  // no reallocation leaves a copy behind
  bool any = false;
  char c = 0;
  while (true) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    any = true;
    if (c == '\n')
      break;
    // Too long a line is refused, not cut: with a limit of 1024, a 1025th byte that is not the
    // newline gives no result.
    if (line.size() == max_length) {
      comlib::wipe_text(line);
      return std::nullopt;
    }
    line.push_back(c);
  }
  c = 0;
  // End of input with nothing read gives no result, while a bare newline gives an empty password.
  if (!any)
    return std::nullopt;
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return SecretText(std::move(line));
}

std::optional<SecretText> ReadPassword(bool from_stdin, std::string& error) {
  if (char* value = std::getenv(kVariable)) {
    // The copy must be taken first, since value points into the environment that is overwritten
    // next.
    SecretText password(static_cast<const char*>(value));
    ::explicit_bzero(value, std::strlen(value));
    ::unsetenv(kVariable);
    return password;
  }
  if (from_stdin) {
    auto line = ReadSecretLine(STDIN_FILENO, kMaxLength);
    if (!line)
      error = "--password-stdin: standard input holds no password line";
    return line;
  }
  return ask_terminal(error);
}

}  // namespace lorvane::cli
