// A nested event loop, as modal dialogs and tracked menus run one: Run returns once Quit was
// called; everything the thread's windows need keeps running meanwhile.
#pragma once

#include <memory>

class QEventLoop;

namespace win::detail {

class NestedLoop {
 public:
  NestedLoop();
  ~NestedLoop();
  NestedLoop(const NestedLoop&) = delete;
  NestedLoop& operator=(const NestedLoop&) = delete;
  void Run();
  void Quit();

 private:
  std::unique_ptr<QEventLoop> loop_;
};

}  // namespace win::detail
