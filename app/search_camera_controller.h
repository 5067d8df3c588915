// The bridge from the framework's live search to the device panel.
//
// The framework calls the three device callbacks on its worker threads while it holds
// its own lock. Each callback copies the camera into a CDeviceEntry and puts it, with
// its message number, into a bounded queue; the first event of an empty queue wakes
// the panel's thread, which takes the events out one at a time, in the framework's
// order, and handles each as its window message. A worker waits only while the queue
// is full, and Stop releases that wait before it joins the workers, so stopping never
// waits for the panel's thread, and a flood cannot grow the queue without limit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/device_records.h"
#include "discovery/unsi_entry.h"

class CSearchCameraController {
 public:
  // Tells the panel's thread that events are waiting (a posted message); false when it
  // cannot, the panel being gone.
  using Wake = std::function<bool()>;
  // Handles one event on the panel's thread; `entry` lives until it returns.
  using Handle = std::function<void(unsigned message, std::shared_ptr<CDeviceEntry>& entry)>;

  // The framework's entry points; tests put stand-ins here.
  struct SearchFunctions {
    decltype(&unsi_start_search) start = &unsi_start_search;
    decltype(&unsi_stop_search) stop = &unsi_stop_search;
  };

  static constexpr std::size_t kDefaultQueueLimit = 4096;

  // The entry points a controller made without its own uses: the framework's, unless
  // replaced. Window tests that create the panel outside a namespace lab put stand-ins
  // here first, so that nothing is broadcast on the machine's real interfaces.
  static void SetDefaultSearchFunctions(SearchFunctions functions);
  static SearchFunctions DefaultSearchFunctions();

  CSearchCameraController() : search_(DefaultSearchFunctions()) {}
  explicit CSearchCameraController(SearchFunctions functions) : search_(functions) {}
  virtual ~CSearchCameraController();
  CSearchCameraController(const CSearchCameraController&) = delete;
  CSearchCameraController& operator=(const CSearchCameraController&) = delete;

  // Starts the search over every local IPv4 adapter. Returns the framework's result:
  // UNSI_OK started, UNSI_BAD_REQUEST refused, UNSI_NOT_ALLOWED a search already runs.
  int Start(Wake wake);
  // Marks the controller stopping, drops waiting events, releases a worker that waits
  // for room, then stops the search (joining its threads). Always 0; without effect
  // when this controller started no search.
  int Stop();

  // At most this many events wait (at least 1); set before Start.
  void SetQueueLimit(std::size_t limit);

  // On the panel's thread, after a wake: hands up to max_events waiting events, oldest
  // first, to handle. True when more are waiting (the caller wakes itself again). A
  // call from inside a handler returns false at once, so events never overtake.
  bool DeliverWaiting(const Handle& handle, std::size_t max_events);

  // The framework's device callbacks; `user` is the controller.
  static void OnFound(const unsi_device* device, void* user);
  static void OnUpdated(const unsi_device* device, void* user);
  static void OnLost(const unsi_device* device, void* user);

  // What happened so far (tests and benchmarks read them).
  struct Counters {
    std::uint64_t queued = 0;                  // events put in the queue
    std::uint64_t delivered = 0;               // events handed to the panel
    std::uint64_t dropped = 0;                 // events that arrived while stopping or had no panel
    std::uint64_t full_waits = 0;              // times a worker waited for room
    std::uint64_t waits_released_by_stop = 0;  // workers Stop found waiting for room
  };
  Counters GetCounters() const;
  std::size_t WaitingCount() const;
  bool IsRunning() const { return running_; }

 private:
  void Enqueue(unsigned message, const unsi_device* device);

  // The entry waits by value: its shared pointer is made on the panel's thread, so that
  // what the panel keeps for the whole run comes from that thread's memory, not from the
  // worker's, where it would pin the worker's short-lived allocations.
  struct Event {
    unsigned message = 0;
    CDeviceEntry entry;
  };

  SearchFunctions search_;
  Wake wake_;
  std::size_t queue_limit_ = kDefaultQueueLimit;
  bool running_ = false;     // panel's thread only
  bool delivering_ = false;  // panel's thread only
  std::vector<Event> run_;   // the events being handled; panel's thread only

  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::deque<Event> queue_;
  bool stopping_ = false;
  std::atomic<bool> stopping_flag_{false};  // stopping_, read without the lock while handling
  bool wake_pending_ = false;               // a wake is on its way or a delivery will look again
  int workers_waiting_ = 0;
  Counters counters_;
};
