// The layer's built-in procedures (the default procedure, the menu window) bind their messages
// through MessageMap, as the program's windows do. Such a procedure has no Window object: each
// handler gets the call it serves instead, one record of what the procedure needs (the window,
// its state, the message). MessageMap carries that record as its opaque object pointer and
// never reads through it; only the handlers bound here turn it back.
#pragma once

#include <initializer_list>

#include "platform/ui/message_map.h"

namespace win {

template <class Call>
class ProcedureMap {
 public:
  using Handler = LRESULT (*)(Call& call, WPARAM wp, LPARAM lp);

  ProcedureMap& On(UINT msg, Handler fn) {
    entries_.push_back(
        MessageMap::Entry{MessageMap::Kind::kMessage, msg, 0, 0,
                          [fn](Window* carried, WPARAM wp, LPARAM lp, LRESULT* result) {
                            *result = fn(*reinterpret_cast<Call*>(carried), wp, lp);
                            return true;
                          }});
    return *this;
  }
  // One handler for several messages (it reads which one from the call).
  ProcedureMap& On(std::initializer_list<UINT> msgs, Handler fn) {
    for (UINT msg : msgs)
      On(msg, fn);
    return *this;
  }
  MessageMap Build() { return MessageMap(nullptr, std::move(entries_)); }

 private:
  std::vector<MessageMap::Entry> entries_;
};

// Runs the handler map binds to msg; false (and *result untouched) when none does.
template <class Call>
bool DispatchCall(const MessageMap& map, Call& call, UINT msg, WPARAM wp, LPARAM lp,
                  LRESULT* result) {
  return map.Dispatch(reinterpret_cast<Window*>(&call), msg, wp, lp, result);
}

}  // namespace win
