// The camera's administrator password: never an argument, never printed or kept.
#pragma once

#include <optional>
#include <string>

#include "comlib/wipe_text.h"

namespace lorvane::cli {

// A text that is overwritten with zeros when it goes.
class SecretText {
 public:
  SecretText() = default;
  // text is left empty and wiped: a short text's characters would stay in it.
  explicit SecretText(std::string text);
  explicit SecretText(const char* text) : text_(text) {}
  ~SecretText();
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  SecretText(SecretText&& other) noexcept;
  SecretText& operator=(SecretText&& other) noexcept;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Where the password comes from, in this order: the environment variable
// LORVANE_PASSWORD when it is set (it is then wiped from the environment, so no
// program started later inherits it); else the first line of standard input when
// from_stdin; else the terminal, asked without echo. Nothing, with the reason in
// error, when none of them gives one.
std::optional<SecretText> ReadPassword(bool from_stdin, std::string& error);

// The first line of fd without its "\n" or "\r\n"; nothing when fd is at its end
// before any character or the line is longer than max_length.
std::optional<SecretText> ReadSecretLine(int fd, std::size_t max_length);

}  // namespace lorvane::cli
