#include "platform/ui/detail/nested_loop.h"

#include <QEventLoop>

namespace win::detail {

NestedLoop::NestedLoop() : loop_(std::make_unique<QEventLoop>()) {}
NestedLoop::~NestedLoop() = default;

void NestedLoop::Run() {
  loop_->exec();
}

void NestedLoop::Quit() {
  loop_->quit();
}

}  // namespace win::detail
