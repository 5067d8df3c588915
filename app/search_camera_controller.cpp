#include "app/search_camera_controller.h"

#include <algorithm>
#include <utility>

#include "app/device_messages.h"

namespace {

std::mutex& defaults_mutex() {
  static std::mutex mutex;
  return mutex;
}

CSearchCameraController::SearchFunctions& defaults() {
  static CSearchCameraController::SearchFunctions functions;
  return functions;
}

}  // namespace

void CSearchCameraController::SetDefaultSearchFunctions(SearchFunctions functions) {
  std::lock_guard lock(defaults_mutex());
  defaults() = functions;
}

CSearchCameraController::SearchFunctions CSearchCameraController::DefaultSearchFunctions() {
  std::lock_guard lock(defaults_mutex());
  return defaults();
}

CSearchCameraController::~CSearchCameraController() {
  Stop();
}

void CSearchCameraController::SetQueueLimit(std::size_t limit) {
  std::lock_guard lock(mutex_);
  queue_limit_ = limit == 0 ? 1 : limit;
}

int CSearchCameraController::Start(Wake wake) {
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
    stopping_flag_ = false;
    wake_pending_ = false;
    queue_.clear();
  }
  wake_ = std::move(wake);
  // Every local adapter: IPv4 with sixteen zero address bytes.
  unsi_address every_adapter{};
  every_adapter.family = 1;
  const int result = search_.start(&every_adapter, &OnFound, this, &OnUpdated, this, &OnLost, this,
                                   nullptr, nullptr);
  running_ = result == 0;
  return result;
}

int CSearchCameraController::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    stopping_flag_ = true;
    counters_.dropped += queue_.size();
    counters_.waits_released_by_stop += static_cast<std::uint64_t>(workers_waiting_);
    queue_.clear();
  }
  room_.notify_all();
  // Joins the framework's threads; none of them waits for the panel's thread now.
  if (running_) {
    running_ = false;
    search_.stop();
  }
  return 0;
}

void CSearchCameraController::OnFound(const unsi_device* device, void* user) {
  static_cast<CSearchCameraController*>(user)->Enqueue(WM_DEVICE_FOUND, device);
}

void CSearchCameraController::OnUpdated(const unsi_device* device, void* user) {
  static_cast<CSearchCameraController*>(user)->Enqueue(WM_DEVICE_UPDATED, device);
}

void CSearchCameraController::OnLost(const unsi_device* device, void* user) {
  static_cast<CSearchCameraController*>(user)->Enqueue(WM_DEVICE_LOST, device);
}

void CSearchCameraController::Enqueue(unsigned message, const unsi_device* device) {
  if (device == nullptr)
    return;
  if (stopping_flag_.load(std::memory_order_relaxed)) {
    std::lock_guard lock(mutex_);
    ++counters_.dropped;
    return;
  }
  // The record is valid only during the callback: copy it before anything else.
  CDeviceEntry entry(*device);
  bool wake_now = false;
  {
    std::unique_lock lock(mutex_);
    if (queue_.size() >= queue_limit_ && !stopping_) {
      ++counters_.full_waits;
      ++workers_waiting_;
      room_.wait(lock, [this] { return stopping_ || queue_.size() < queue_limit_; });
      --workers_waiting_;
    }
    if (stopping_) {
      ++counters_.dropped;
      return;
    }
    queue_.push_back(Event{message, std::move(entry)});
    ++counters_.queued;
    if (!wake_pending_) {
      wake_pending_ = true;
      wake_now = true;
    }
  }
  if (wake_now && !(wake_ && wake_())) {
    // The panel is gone: what waits can never be delivered.
    std::lock_guard lock(mutex_);
    counters_.dropped += queue_.size();
    queue_.clear();
    wake_pending_ = false;
    room_.notify_all();
  }
}

bool CSearchCameraController::DeliverWaiting(const Handle& handle, std::size_t max_events) {
  if (delivering_)
    return false;
  delivering_ = true;
  bool more = false;
  std::size_t handled = 0;
  // Events leave the queue in runs, one lock and one wake of waiting workers per run;
  // wake_pending_ stays set while a run is handled, so that workers post no wake that a
  // nested loop in a handler could take (and lose) meanwhile.
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty() || stopping_) {
        wake_pending_ = false;
        break;
      }
      if (handled >= max_events) {
        more = true;  // wake_pending_ stays set: the caller wakes itself again
        break;
      }
      const std::size_t take = std::min(queue_.size(), max_events - handled);
      for (std::size_t i = 0; i < take; ++i) {
        run_.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
      counters_.delivered += take;
    }
    room_.notify_all();
    std::size_t i = 0;
    for (; i < run_.size() && !stopping_flag_.load(std::memory_order_relaxed); ++i) {
      auto entry = std::make_shared<CDeviceEntry>(std::move(run_[i].entry));
      handle(run_[i].message, entry);
    }
    if (i < run_.size()) {
      // Stopped by a handler: the rest of the run is dropped like what still waits.
      std::lock_guard lock(mutex_);
      counters_.delivered -= run_.size() - i;
      counters_.dropped += run_.size() - i;
    }
    handled += run_.size();
    run_.clear();
  }
  delivering_ = false;
  return more;
}

CSearchCameraController::Counters CSearchCameraController::GetCounters() const {
  std::lock_guard lock(mutex_);
  return counters_;
}

std::size_t CSearchCameraController::WaitingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}
