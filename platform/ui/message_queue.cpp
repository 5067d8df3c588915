/*
 * Carries messages from other threads to the owning thread through two deques guarded by one
 * mutex. A sender shares a SendState with its queue entry and sleeps on that state's condition
 * variable; DispatchOne moves the state from pending to running, calls the delivery function with
 * no lock held, then finishes the state, which wakes the sender. Abandon and DropWindow end sends
 * that are still pending. The queue, abandon and send mutexes are taken one after another, never
 * nested, so no lock order has to be kept.
 */
#include "platform/ui/message_queue.h"

#include <algorithm>

namespace win {

namespace detail {

enum class SendPhase { kPending, kRunning, kDone, kFailed, kAbandoned };

struct SendState {
  std::mutex mutex;
  std::condition_variable cv;
  SendPhase phase = SendPhase::kPending;
  LRESULT result = 0;

  // Phase and result change under one lock, so a waiter that sees kDone also reads the result that
  // belongs to it.
  void Finish(SendPhase p, LRESULT r) {
    {
      std::lock_guard lock(mutex);
      phase = p;
      result = r;
    }
    cv.notify_all();
  }
};

}  // namespace detail

using detail::SendPhase;
using detail::SendState;

struct SendAbandon::State {
  std::mutex mutex;
  bool abandoned = false;
  std::vector<std::weak_ptr<SendState>> waiting;
};

SendAbandon::SendAbandon() : state_(std::make_shared<State>()) {}

void SendAbandon::Abandon() {
  // Strong references keep each state alive while it is woken, even if its sender has returned
  // meanwhile.
  std::vector<std::shared_ptr<SendState>> to_wake;
  {
    std::lock_guard lock(state_->mutex);
    state_->abandoned = true;
    for (auto& w : state_->waiting) {
      if (auto s = w.lock())
        to_wake.push_back(std::move(s));
    }
    state_->waiting.clear();
  }
  for (auto& s : to_wake) {
    {
      std::lock_guard lock(s->mutex);
      // A message already being handled is waited for; only a pending one is given up.
      if (s->phase != SendPhase::kPending)
        continue;
      s->phase = SendPhase::kAbandoned;
    }
    s->cv.notify_all();
  }
}

void SendAbandon::Reset() {
  std::lock_guard lock(state_->mutex);
  state_->abandoned = false;
}

bool SendAbandon::IsAbandoned() const {
  std::lock_guard lock(state_->mutex);
  return state_->abandoned;
}

MessageQueue::MessageQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

void MessageQueue::Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(Item{hwnd, msg, wp, lp, nullptr});
  }
  wake_();
}

bool MessageQueue::SendAndWait(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                               const SendAbandon* abandon, LRESULT* result) {
  auto state = std::make_shared<SendState>();
  if (abandon != nullptr) {
    std::lock_guard lock(abandon->state_->mutex);
    // The check and the registration share one lock, so Abandon either comes first and the send
    // fails here, or finds the send in the list. If it strikes before the push below, the entry is
    // queued already abandoned and DispatchOne discards it.
    if (abandon->state_->abandoned)
      return false;
    auto& waiting = abandon->state_->waiting;
    // Finished sends leave expired entries behind; pruning them here keeps a long-lived
    // SendAbandon from growing.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [](const std::weak_ptr<SendState>& w) { return w.expired(); }),
                  waiting.end());
    waiting.push_back(state);
  }
  {
    std::lock_guard lock(mutex_);
    sent_.push_back(Item{hwnd, msg, wp, lp, state});
  }
  wake_();
  std::unique_lock lock(state->mutex);
  state->cv.wait(lock, [&] {
    return state->phase != SendPhase::kPending && state->phase != SendPhase::kRunning;
  });
  if (state->phase != SendPhase::kDone)
    return false;
  if (result != nullptr)
    *result = state->result;
  return true;
}

bool MessageQueue::DispatchOne(const Deliver& deliver) {
  Item item{};
  // Skipped sends do not count as work: with an abandoned send ahead of a posted message, one call
  // delivers the posted one.
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (!sent_.empty()) {
        item = sent_.front();
        sent_.pop_front();
      } else if (!posted_.empty()) {
        item = posted_.front();
        posted_.pop_front();
      } else {
        return false;
      }
    }
    if (!item.send)
      break;
    std::lock_guard lock(item.send->mutex);
    if (item.send->phase == SendPhase::kPending) {
      item.send->phase = SendPhase::kRunning;
      break;
    }
    // Abandoned by its sender before we got to it: skip.
  }
  LRESULT result = 0;
  const bool delivered = deliver(item.hwnd, item.msg, item.wp, item.lp, &result);
  if (item.send)
    item.send->Finish(delivered ? SendPhase::kDone : SendPhase::kFailed, result);
  return true;
}

void MessageQueue::DropWindow(HWND hwnd) {
  std::vector<std::shared_ptr<SendState>> failed;
  {
    std::lock_guard lock(mutex_);
    auto drop = [&](std::deque<Item>& q) {
      for (auto it = q.begin(); it != q.end();) {
        if (it->hwnd == hwnd) {
          if (it->send)
            failed.push_back(it->send);
          it = q.erase(it);
        } else {
          ++it;
        }
      }
    };
    drop(sent_);
    drop(posted_);
  }
  for (auto& s : failed) {
    std::unique_lock lock(s->mutex);
    // A running send has already left the deques, so only pending or abandoned ones turn up here.
    if (s->phase != SendPhase::kPending)
      continue;
    lock.unlock();
    s->Finish(SendPhase::kFailed, 0);
  }
}

// Abandoned sends are counted until DispatchOne pops them.
std::size_t MessageQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return sent_.size() + posted_.size();
}

}  // namespace win
