#include "platform/ui/detail/widget_life.h"

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/window_widget.h"
#include "win/constants.h"

namespace win::detail {

void CreateWidget(Core* c, Core* parent) {
  const bool child = parent != nullptr;
  QWidget* qparent = child ? static_cast<QWidget*>(parent->widget) : nullptr;
  Qt::WindowFlags wflags = Qt::Widget;
  if (!child)
    wflags = (c->cls->name == "#32768" ? Qt::Popup : Qt::Window) | Qt::FramelessWindowHint;
  c->widget = new WindowWidget(c->hwnd, qparent, wflags);
  c->widget->hide();
  if (c->cls->name == "STATIC") {
    c->widget->setFocusPolicy(Qt::NoFocus);
  } else if (child && (c->create_style & WS_TABSTOP)) {
    // Only a child is a tab stop: on a top-level window the same bit is WS_MAXIMIZEBOX. A
    // header is reached by Tab alone: a click on it sorts or drags and leaves the focus.
    c->widget->setFocusPolicy(c->cls->name == "SysHeader32" ? Qt::TabFocus : Qt::StrongFocus);
  }
  // New children go to the bottom of their siblings, so the first control of a template
  // stays on top (a group box that follows its controls does not cover them).
  if (child)
    c->widget->lower();
}

void StopWidgetTimers(Core* c) {
  for (auto& [id, t] : c->timers) {
    if (c->widget != nullptr)
      c->widget->killTimer(t.qt_id);
  }
  c->timers.clear();
  if (c->hover_qt_timer != 0 && c->widget != nullptr)
    c->widget->killTimer(c->hover_qt_timer);
}

void DropSurface(Core* c) {
  c->surface = QImage();
}

void DisposeWidget(WindowWidget* widget) {
  widget->hide();
  widget->deleteLater();
}

void PlaceBeforeInTabOrder(HWND first, HWND second) {
  Core* a = FindLive(first);
  Core* b = FindLive(second);
  if (a == nullptr || b == nullptr || a->widget == nullptr || b->widget == nullptr)
    return;
  QWidget::setTabOrder(a->widget, b->widget);
}

}  // namespace win::detail
