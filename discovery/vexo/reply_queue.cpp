/*
 * Passes datagrams between threads under one mutex: push and push_note append, and take sleeps on
 * a condition variable until something is queued or close() has been called. Wake-ups are sent
 * after the mutex is released, so the woken thread need not wait for the sender to let go.
 */
#include "discovery/vexo/reply_queue.h"

namespace unsi_vexo {

reply_queue::reply_queue(std::size_t datagram_limit, std::size_t byte_limit)
    : datagram_limit_(datagram_limit), byte_limit_(byte_limit) {}

std::size_t reply_queue::push(std::vector<received_datagram>& batch) {
  std::size_t dropped = 0;
  bool added = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (received_datagram& d : batch) {
      // Tested for each datagram: with 100 bytes left, one of 150 is dropped but a following one
      // of 60 still goes in.
      if (closed_ || queued_.size() >= datagram_limit_ || bytes_ + d.bytes.size() > byte_limit_) {
        ++dropped;
        continue;
      }
      bytes_ += d.bytes.size();
      queued_.push_back(std::move(d));
      added = true;
    }
    dropped_ += dropped;
    if (queued_.size() > peak_) {
      peak_ = queued_.size();
    }
  }
  batch.clear();
  if (added) {
    wake_.notify_one();
  }
  return dropped;
}

void reply_queue::push_note(received_datagram note) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (closed_) {
      return;
    }
    // Its bytes are not added to bytes_, but it takes up a place under the datagram limit.
    queued_.push_back(std::move(note));
  }
  wake_.notify_one();
}

bool reply_queue::take(std::deque<received_datagram>& out) {
  out.clear();
  std::unique_lock<std::mutex> guard(lock_);
  wake_.wait(guard, [this] { return closed_ || !queued_.empty(); });
  if (closed_) {
    return false;
  }
  out.swap(queued_);
  bytes_ = 0;
  return true;
}

void reply_queue::close() {
  // Outlives the locked block, so the datagrams are freed without holding up other threads.
  std::deque<received_datagram> discarded;
  {
    std::lock_guard<std::mutex> guard(lock_);
    closed_ = true;
    discarded.swap(queued_);
    bytes_ = 0;
  }
  wake_.notify_all();
}

std::size_t reply_queue::dropped() const {
  std::lock_guard<std::mutex> guard(lock_);
  return dropped_;
}

std::size_t reply_queue::peak() const {
  std::lock_guard<std::mutex> guard(lock_);
  return peak_;
}

}  // namespace unsi_vexo
