// Message maps: per class, a table that binds message numbers, command ids and ranges,
// notification codes and reflected notifications to member functions. A class's map points
// at its base class's map; lookup walks from the most derived class down.
//
//   const win::MessageMap* CMyDlg::GetMessageMap() const {
//     static const win::MessageMap map = win::MessageMapOf<CMyDlg>(Dialog::GetMessageMap())
//         .On(WM_SIZE, &CMyDlg::OnSize)                  // LRESULT (WPARAM, LPARAM)
//         .OnCommand(1025, &CMyDlg::OnSet)                // void ()
//         .OnCommandRange(32772, 32773, &CMyDlg::OnList)  // void (UINT id)
//         .OnNotify(NM_CLICK, 201, &CMyDlg::OnClick)      // void (NMHDR*, LRESULT*)
//         .Build();
//     return &map;
//   }
//
// The built-in procedures (the default procedure, the edit, button, static, header and list
// view classes, the menu window) work on a handle, not on an attached object; ProcMessageMap
// binds their messages the same way. Its Context is made afresh
// for each message (the handle, the message, the class's state) and each of its member
// functions handles one message:
//
//   LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
//     static const auto map = win::ProcMessageMap<EditCall>::Builder()
//         .On(WM_PAINT, &EditCall::OnPaint)                        // LRESULT (WPARAM, LPARAM)
//         .On({WM_SETFOCUS, WM_KILLFOCUS}, &EditCall::OnFocus)
//         .Build();
//     EditCall call{hwnd, msg, ...};
//     return map.Dispatch(call, msg, wp, lp);  // unbound: call.Default(wp, lp)
//   }
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <vector>

#include "win/constants.h"
#include "win/types.h"

namespace win {

class MessageMap {
 public:
  enum class Kind {
    kMessage,         // any message by number
    kCommand,         // WM_COMMAND with code 0 or 1 (button click, menu, accelerator)
    kCommandRange,    // same, for ids first..last
    kControl,         // WM_COMMAND with a given notification code and id
    kNotify,          // WM_NOTIFY with a given code and id
    kReflectCommand,  // WM_COMMAND code reflected to the control that sent it
    kReflectNotify,   // WM_NOTIFY code reflected to the control
    kReflectMessage,  // WM_DRAWITEM, WM_CTLCOLOR* ... reflected to the control
  };
  // Returns true when the message was taken; *result is the answer.
  using Handler = std::function<bool(Window*, WPARAM, LPARAM, LRESULT*)>;
  struct Entry {
    Kind kind;
    UINT message;  // message number (kMessage, kReflectMessage) or notification code
    UINT first;    // control / command id (or range start)
    UINT last;
    Handler fn;
  };

  MessageMap(const MessageMap* base, std::vector<Entry> entries)
      : base_(base), entries_(std::move(entries)) {}
  const MessageMap* base() const { return base_; }

  // Normal dispatch of a message received by window w.
  bool Dispatch(Window* w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) const;
  // Reflected dispatch: w is the control that sent the notification to its parent.
  bool DispatchReflected(Window* w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) const;

 private:
  const MessageMap* base_;
  std::vector<Entry> entries_;
};

template <class T>
class MessageMapOf {
 public:
  explicit MessageMapOf(const MessageMap* base) : base_(base) {}

  MessageMapOf& On(UINT msg, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    return Add(MessageMap::Kind::kMessage, msg, 0, 0,
               [fn](Window* w, WPARAM wp, LPARAM lp, LRESULT* r) {
                 *r = (static_cast<T*>(w)->*fn)(wp, lp);
                 return true;
               });
  }
  MessageMapOf& OnCommand(UINT id, void (T::*fn)()) {
    return Add(MessageMap::Kind::kCommand, 0, id, id, [fn](Window* w, WPARAM, LPARAM, LRESULT* r) {
      (static_cast<T*>(w)->*fn)();
      *r = 0;
      return true;
    });
  }
  MessageMapOf& OnCommandRange(UINT first, UINT last, void (T::*fn)(UINT)) {
    return Add(MessageMap::Kind::kCommandRange, 0, first, last,
               [fn](Window* w, WPARAM wp, LPARAM, LRESULT* r) {
                 (static_cast<T*>(w)->*fn)(LOWORD(wp));
                 *r = 0;
                 return true;
               });
  }
  MessageMapOf& OnControl(UINT code, UINT id, void (T::*fn)()) {
    return Add(MessageMap::Kind::kControl, code, id, id,
               [fn](Window* w, WPARAM, LPARAM, LRESULT* r) {
                 (static_cast<T*>(w)->*fn)();
                 *r = 0;
                 return true;
               });
  }
  MessageMapOf& OnNotify(UINT code, UINT id, void (T::*fn)(NMHDR*, LRESULT*)) {
    return Add(MessageMap::Kind::kNotify, code, id, id,
               [fn](Window* w, WPARAM, LPARAM lp, LRESULT* r) {
                 *r = 0;
                 (static_cast<T*>(w)->*fn)(reinterpret_cast<NMHDR*>(lp), r);
                 return true;
               });
  }
  // The handler answers whether the parent should not see the notification too (true: taken).
  MessageMapOf& OnReflectNotify(UINT code, bool (T::*fn)(NMHDR*, LRESULT*)) {
    return Add(MessageMap::Kind::kReflectNotify, code, 0, 0,
               [fn](Window* w, WPARAM, LPARAM lp, LRESULT* r) {
                 *r = 0;
                 return (static_cast<T*>(w)->*fn)(reinterpret_cast<NMHDR*>(lp), r);
               });
  }
  MessageMapOf& OnReflectCommand(UINT code, bool (T::*fn)()) {
    return Add(MessageMap::Kind::kReflectCommand, code, 0, 0,
               [fn](Window* w, WPARAM, LPARAM, LRESULT* r) {
                 *r = 0;
                 return (static_cast<T*>(w)->*fn)();
               });
  }
  // Reflected WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*: the handler's answer is the result.
  MessageMapOf& OnReflect(UINT msg, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    return Add(MessageMap::Kind::kReflectMessage, msg, 0, 0,
               [fn](Window* w, WPARAM wp, LPARAM lp, LRESULT* r) {
                 *r = (static_cast<T*>(w)->*fn)(wp, lp);
                 return true;
               });
  }
  // Any callable taking (T*, WPARAM, LPARAM, LRESULT*) -> bool, for special cases.
  MessageMapOf& OnRaw(UINT msg, std::function<bool(T*, WPARAM, LPARAM, LRESULT*)> fn) {
    return Add(MessageMap::Kind::kMessage, msg, 0, 0,
               [fn](Window* w, WPARAM wp, LPARAM lp, LRESULT* r) {
                 return fn(static_cast<T*>(w), wp, lp, r);
               });
  }

  MessageMap Build() { return MessageMap(base_, std::move(entries_)); }

 private:
  MessageMapOf& Add(MessageMap::Kind k, UINT msg, UINT first, UINT last, MessageMap::Handler fn) {
    entries_.push_back(MessageMap::Entry{k, msg, first, last, std::move(fn)});
    return *this;
  }
  const MessageMap* base_;
  std::vector<MessageMap::Entry> entries_;
};

// A flat table: one handler per message number, found by one indexed load (the list view's
// procedure runs it for every paint, text request and mouse move); no base to walk. The
// numbers bound must lie within 65536 of each other, with at most 255 distinct handlers.
template <class Context>
class ProcMessageMap {
 public:
  using Handler = LRESULT (Context::*)(WPARAM, LPARAM);

 private:
  struct Entry {
    UINT message;
    Handler fn;
  };

 public:
  class Builder {
   public:
    Builder& On(UINT msg, Handler fn) {
      entries_.push_back(Entry{msg, fn});
      return *this;
    }
    Builder& On(std::initializer_list<UINT> msgs, Handler fn) {
      for (UINT msg : msgs)
        On(msg, fn);
      return *this;
    }
    // Throws std::logic_error when a message is bound twice: which handler ran would depend on
    // the order of the binding lines.
    ProcMessageMap Build() { return ProcMessageMap(std::move(entries_)); }

   private:
    std::vector<Entry> entries_;
  };

  // The handler bound to msg, or null: one byte per number from the lowest bound to the
  // highest says which handler, so a lookup costs what a switch's jump table does.
  Handler Find(UINT msg) const {
    const UINT i = msg - first_;  // wraps below first_
    if (i >= slots_.size())
      return nullptr;
    const unsigned slot = slots_[i];
    return slot != 0 ? fns_[slot - 1] : nullptr;
  }
  // The bound handler's answer, else the context's Default(wp, lp).
  LRESULT Dispatch(Context& cx, UINT msg, WPARAM wp, LPARAM lp) const {
    const Handler fn = Find(msg);
    return fn != nullptr ? (cx.*fn)(wp, lp) : cx.Default(wp, lp);
  }
  // The bound handler's answer, or none: for a procedure that asks several tables in turn.
  std::optional<LRESULT> TryDispatch(Context& cx, UINT msg, WPARAM wp, LPARAM lp) const {
    const Handler fn = Find(msg);
    if (fn == nullptr)
      return std::nullopt;
    return (cx.*fn)(wp, lp);
  }
  std::size_t size() const { return count_; }

 private:
  explicit ProcMessageMap(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.message < b.message; });
    const auto twice =
        std::adjacent_find(entries.begin(), entries.end(),
                           [](const Entry& a, const Entry& b) { return a.message == b.message; });
    if (twice != entries.end())
      throw std::logic_error("ProcMessageMap: message bound twice");
    count_ = entries.size();
    if (entries.empty())
      return;
    first_ = entries.front().message;
    const UINT span = entries.back().message - first_ + 1;
    if (span > kMaxSpan)
      throw std::logic_error("ProcMessageMap: numbers too far apart");
    slots_.assign(span, 0);
    for (const Entry& e : entries) {
      auto at = std::find(fns_.begin(), fns_.end(), e.fn);
      if (at == fns_.end()) {
        if (fns_.size() == kMaxHandlers)
          throw std::logic_error("ProcMessageMap: too many handlers");
        at = fns_.insert(fns_.end(), e.fn);
      }
      slots_[e.message - first_] = static_cast<unsigned char>(at - fns_.begin() + 1);
    }
  }
  static constexpr UINT kMaxSpan = 0x10000;
  static constexpr std::size_t kMaxHandlers = 255;
  UINT first_ = 0;
  std::vector<unsigned char> slots_;  // handler number + 1 by msg - first_, 0: none
  std::size_t count_ = 0;
  std::vector<Handler> fns_;
};

}  // namespace win
