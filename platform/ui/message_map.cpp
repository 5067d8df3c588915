/*
 * Finds the handler for a message by scanning a map's entries in order and then those of its base
 * maps. Dispatch moves on to the next match when a handler declines, while DispatchReflected
 * returns the first match's answer, true or false. Each skips the entry kinds that belong to the
 * other.
 */
#include "platform/ui/message_map.h"

namespace win {

bool MessageMap::Dispatch(Window* w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) const {
  const UINT id = LOWORD(wp);
  const UINT code = HIWORD(wp);
  // Stays null for other messages, whose lp must not be read as a notification header.
  const NMHDR* nm = msg == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lp) : nullptr;
  for (const MessageMap* m = this; m != nullptr; m = m->base_) {
    for (const Entry& e : m->entries_) {
      switch (e.kind) {
        case Kind::kMessage:
          // Here continue moves on to the next entry, whereas break leaves the switch and reaches
          // the handler call.
          if (e.message != msg)
            continue;
          break;
        case Kind::kCommand:
          if (msg != WM_COMMAND || code > 1 || id != e.first)
            continue;
          break;
        case Kind::kCommandRange:
          // With wp 0x00018005 the id is 32773 and the code 1, so a range of 32772 to 32773
          // matches.
          if (msg != WM_COMMAND || code > 1 || id < e.first || id > e.last)
            continue;
          break;
        case Kind::kControl:
          if (msg != WM_COMMAND || code != e.message || id != e.first)
            continue;
          break;
        case Kind::kNotify:
          if (nm == nullptr || nm->code != e.message || nm->idFrom != e.first)
            continue;
          break;
        default:
          continue;
      }
      if (e.fn(w, wp, lp, result))
        return true;
    }
  }
  return false;
}

bool MessageMap::DispatchReflected(Window* w, UINT msg, WPARAM wp, LPARAM lp,
                                   LRESULT* result) const {
  for (const MessageMap* m = this; m != nullptr; m = m->base_) {
    for (const Entry& e : m->entries_) {
      bool match = false;
      if (e.kind == Kind::kReflectCommand) {
        match = msg == WM_COMMAND && HIWORD(wp) == e.message;
      } else if (e.kind == Kind::kReflectNotify) {
        match = msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == e.message;
      } else if (e.kind == Kind::kReflectMessage) {
        match = msg == e.message;
      }
      if (match)
        return e.fn(w, wp, lp, result);
    }
  }
  return false;
}

}  // namespace win
