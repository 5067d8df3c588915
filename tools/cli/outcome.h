// Exit codes of lorvane-cli and what it prints for a framework status.
#pragma once

#include <string>

namespace lorvane::cli {

inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_OTHER_STATUS = 1;
inline constexpr int EXIT_USAGE = 2;
inline constexpr int EXIT_INVALID_INPUT = 3;
inline constexpr int EXIT_REFUSED = 4;
inline constexpr int EXIT_TIMEOUT = 5;

struct Outcome {
  int exit_code = EXIT_DONE;
  std::string message;  // one line, without the newline
  bool to_stderr = false;
};

// A command's status: UNSI_OK prints success_text; UNSI_REFUSED "Setting is
// failed." (exit 4); UNSI_TIMEOUT "Timeout" (exit 5); any other "Status N: " and
// what it means (exit 1).
Outcome OutcomeOfStatus(int status, const std::string& success_text);

// A failed check: the string-table message of its code, exit 3.
Outcome OutcomeOfValidation(int code);

// "Setting is OK.", the form's text for an accepted setting.
std::string SettingOkText();

// What a framework status means, in a few words.
std::string StatusMeaning(int status);

}  // namespace lorvane::cli
