// The search's entry points as a stand-in for the window tests: nothing starts or is sent, and
// the callbacks the window hands to the search are kept, so that a test reports cameras found,
// updated and lost the way the framework does (from a thread of its own, with the user pointer).
#pragma once

#include <thread>
#include <vector>

#include "app/search_camera_controller.h"

namespace lorvane::test {

struct FakeSearch {
  static inline unsi_device_callback found = nullptr;
  static inline unsi_device_callback updated = nullptr;
  static inline unsi_device_callback lost = nullptr;
  static inline void* user = nullptr;
  static int Start(const unsi_address*, unsi_device_callback f, void* fu, unsi_device_callback u,
                   void*, unsi_device_callback l, void*, unsi_changed_callback, void*) {
    found = f;
    updated = u;
    lost = l;
    user = fu;
    return 0;
  }
  static int Stop() {
    found = updated = lost = nullptr;
    return 0;
  }
  static CSearchCameraController::SearchFunctions Functions() { return {&Start, &Stop}; }
  // Hands each device to callback (one of the three kept) from a thread of its own, as the
  // framework's receive thread does, and returns when all are handed over.
  static void ReportFromThread(unsi_device_callback callback,
                               const std::vector<unsi_device>& devices) {
    std::thread worker([&] {
      for (const unsi_device& d : devices)
        callback(&d, user);
    });
    worker.join();
  }
};

}  // namespace lorvane::test
