// Per-thread queue of posted and cross-thread sent messages. Pure logic: the owner supplies a
// wake function (how the owning thread learns that work is waiting) and a delivery function.
//
// Rules: sent messages are handled before posted ones; posted messages keep their order; a
// sender on another thread waits until its message was handled, failed (window gone) or was
// abandoned through its SendAbandon before the owning thread started it. A message already
// being handled is always waited for, so a receiver never reads a sender's freed data.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "win/types.h"

namespace win {

namespace detail {
struct SendState;
}

// Lets a thread give up waiting on its sends (for example while the receiving thread is busy
// joining the sender). Copies share one state. Once abandoned, further sends fail at once
// until Reset.
class SendAbandon {
 public:
  SendAbandon();
  void Abandon();
  void Reset();
  bool IsAbandoned() const;

 private:
  friend class MessageQueue;
  struct State;
  std::shared_ptr<State> state_;
};

class MessageQueue {
 public:
  // deliver returns false when the window no longer exists; *result receives the answer.
  using Deliver = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

  explicit MessageQueue(std::function<void()> wake);
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  void Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  // Called on the sending thread. Returns true with *result when the message was handled.
  bool SendAndWait(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const SendAbandon* abandon,
                   LRESULT* result);

  // Called on the owning thread: handles one waiting message (sent first). False when none.
  bool DispatchOne(const Deliver& deliver);

  // Fails every waiting send to hwnd and drops its posted messages (the window is gone).
  void DropWindow(HWND hwnd);

  std::size_t PendingCount() const;

 private:
  struct Item {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    std::shared_ptr<detail::SendState> send;  // null for posted messages
  };

  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::deque<Item> sent_;
  std::deque<Item> posted_;
};

}  // namespace win
