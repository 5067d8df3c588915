// The search's entry points as a stand-in for the window tests: nothing starts or is sent, and
// the callbacks the window hands to the search are kept, so that a test reports cameras found,
// updated and lost the way the framework does (from a thread of its own, with the user pointer).
#pragma once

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
};

}  // namespace lorvane::test
