/*
 * Turns a framework status or a failed check into an Outcome that carries the exit code, the text
 * and the stream to print it on. Statuses with a text in the settings form use that text; the
 * others get their number and a short English meaning.
 */
#include "tools/cli/outcome.h"

#include "app/text_utils.h"
#include "discovery/unsi_entry.h"
#include "settings/setting_messages.h"

namespace lorvane::cli {

std::string StatusMeaning(int status) {
  switch (status) {
    case UNSI_OK:
      return "done";
    case UNSI_BAD_REQUEST:
      return "the request could not be made (bad adapter address or values)";
    case UNSI_NOT_ALLOWED:
      return "a live search is already running";
    case UNSI_NO_USABLE_ANSWER:
      return "the camera module gave no usable answer";
    case UNSI_TIMEOUT:
      return "no answer in time, or the camera was not found";
    case UNSI_BIND_FAILED:
      return "a socket could not be bound to an adapter address";
    case UNSI_REFUSED:
      return "the camera refused the request";
    default:
      return "unknown status";
  }
}

Outcome OutcomeOfStatus(int status, const std::string& success_text) {
  // Must come first: StatusMessage has a text for UNSI_OK too, as SettingOkText relies on, and
  // success would otherwise leave below with EXIT_TIMEOUT.
  if (status == UNSI_OK)
    return {EXIT_DONE, success_text, false};
  // The texts the settings form shows for a refusal and for no answer.
  if (const auto shown = StatusMessage(status))
    return {status == UNSI_REFUSED ? EXIT_REFUSED : EXIT_TIMEOUT, LoadTextById(shown->message),
            true};
  return {EXIT_OTHER_STATUS, "Status " + std::to_string(status) + ": " + StatusMeaning(status),
          true};
}

Outcome OutcomeOfValidation(int code) {
  return {EXIT_INVALID_INPUT, LoadTextById(ValidationMessage(code).message), true};
}

std::string SettingOkText() {
  return LoadTextById(StatusMessage(UNSI_OK)->message);
}

}  // namespace lorvane::cli
