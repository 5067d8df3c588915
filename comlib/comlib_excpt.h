// The common library's one exception type: a message text and nothing else.
#pragma once

#include <string>

namespace comlib {

// Deliberately not derived from std::exception: callers inside the discovery
// framework catch it by name and turn it into a false result.
class comlib_excpt {
 public:
  explicit comlib_excpt(std::string message);
  comlib_excpt(const comlib_excpt&) = default;
  comlib_excpt& operator=(const comlib_excpt&) = default;
  virtual ~comlib_excpt();

  const std::string& message() const noexcept { return message_; }
  const char* what() const noexcept { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace comlib
