#include "tools/cli/outcome.h"

#include "app/text_utils.h"
#include "settings/setting_messages.h"

namespace lorvane::cli {

std::string StatusMeaning(int status) {
  switch (status) {
    case 0:
      return "done";
    case 400:
      return "the request could not be made (bad adapter address or values)";
    case 405:
      return "a live search is already running";
    case 407:
      return "the camera module gave no usable answer";
    case 409:
      return "no answer in time, or the camera was not found";
    case 446:
      return "a socket could not be bound to an adapter address";
    case 447:
      return "the camera refused the request";
    default:
      return "unknown status";
  }
}

Outcome OutcomeOfStatus(int status, const std::string& success_text) {
  if (status == 0)
    return {EXIT_DONE, success_text, false};
  // The texts the settings form shows for a refusal and for no answer.
  if (const auto shown = StatusMessage(status))
    return {status == 447 ? EXIT_REFUSED : EXIT_TIMEOUT, LoadTextById(shown->message), true};
  return {EXIT_OTHER_STATUS, "Status " + std::to_string(status) + ": " + StatusMeaning(status),
          true};
}

Outcome OutcomeOfValidation(int code) {
  return {EXIT_INVALID_INPUT, LoadTextById(ValidationMessage(code).message), true};
}

std::string SettingOkText() {
  return LoadTextById(StatusMessage(0)->message);
}

}  // namespace lorvane::cli
