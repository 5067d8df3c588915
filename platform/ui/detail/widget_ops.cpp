#include "platform/ui/detail/widget_ops.h"

#include <QApplication>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/window_widget.h"

namespace win::detail {
namespace {

// The widget that takes the window's keyboard focus (a native editor behind its proxy).
QWidget* FocusTarget(const Core* c) {
  return c->widget != nullptr && c->widget->focusProxy() != nullptr ? c->widget->focusProxy()
                                                                    : c->widget;
}

}  // namespace

bool WidgetShown(const Core* c) {
  return c->widget != nullptr && c->widget->isVisible();
}

bool WidgetHidden(const Core* c) {
  return c->widget->isHidden();
}

void ShowWidget(Core* c) {
  c->widget->show();
}

void HideWidget(Core* c) {
  c->widget->hide();
}

void RaiseWidget(Core* c) {
  c->widget->raise();
}

void ActivateWidget(Core* c) {
  c->widget->activateWindow();
  QApplication::setActiveWindow(c->widget);
}

void RefuseWidgetFocus(Core* c, bool had_focus) {
  QWidget* target = FocusTarget(c);
  if (had_focus && c->widget != nullptr && c->widget->focusWidget() != nullptr)
    c->widget->focusWidget()->clearFocus();
  if (target != nullptr) {
    c->focus_policy_when_enabled = static_cast<int>(target->focusPolicy());
    target->setFocusPolicy(Qt::NoFocus);
  }
}

void AllowWidgetFocus(Core* c) {
  QWidget* target = FocusTarget(c);
  if (target != nullptr && c->focus_policy_when_enabled >= 0)
    target->setFocusPolicy(static_cast<Qt::FocusPolicy>(c->focus_policy_when_enabled));
}

}  // namespace win::detail
