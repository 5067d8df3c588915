#include "platform/ui/detail/window_widget.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/ui/detail/core.h"
#include "win/constants.h"

namespace win::detail {

namespace {
bool IsTabReason(Qt::FocusReason r) {
  return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
}
}  // namespace

WindowWidget::WindowWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), hwnd_(hwnd) {
  // Qt clears nothing behind this widget, since paintEvent covers every exposed pixel from the
  // surface.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Moves must arrive with no button held as well.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

HWND HwndFromWidget(const QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    if (auto* ww = dynamic_cast<const WindowWidget*>(w))
      return ww->hwnd();
    // A widget of another class can name its window through this property; otherwise the search
    // goes on with its parent.
    const QVariant v = w->property("lorvane_hwnd");
    if (v.isValid())
      return reinterpret_cast<HWND>(v.value<quintptr>());
  }
  return nullptr;
}

bool WindowWidget::event(QEvent* e) {
  // Left unhandled, so this widget claims no key ahead of Qt's shortcuts.
  if (e->type() == QEvent::ShortcutOverride)
    return false;
  return QWidget::event(e);
}

void WindowWidget::paintEvent(QPaintEvent* e) {
  Core* c = FindLive(hwnd_);
  if (c == nullptr)
    return;
  EnsureSurface(c);
  // While set, invalidations only mark the Core and ask Qt for no further update.
  c->in_paint_event = true;
  PaintPending(c);
  // A paint handler may have destroyed the window, and the flag and surface with it.
  c = FindLive(hwnd_);
  if (c == nullptr)
    return;
  c->in_paint_event = false;
  QPainter p(this);
  // With nothing pending, an exposed area is restored from the surface without any message to the
  // window.
  for (const QRect& r : e->region())
    p.drawImage(r, c->surface, r);
}

void WindowWidget::resizeEvent(QResizeEvent*) {
  if (!applying_geometry)
    HandleExternalGeometry(hwnd_);
}

void WindowWidget::moveEvent(QMoveEvent*) {
  if (!applying_geometry)
    HandleExternalGeometry(hwnd_);
}

void WindowWidget::mousePressEvent(QMouseEvent* e) {
  HandleMouse(hwnd_, e, MouseKind::kPress);
}
void WindowWidget::mouseReleaseEvent(QMouseEvent* e) {
  HandleMouse(hwnd_, e, MouseKind::kRelease);
}
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  HandleMouse(hwnd_, e, MouseKind::kDoubleClick);
}
void WindowWidget::mouseMoveEvent(QMouseEvent* e) {
  HandleMouse(hwnd_, e, MouseKind::kMove);
}
void WindowWidget::keyPressEvent(QKeyEvent* e) {
  HandleKey(hwnd_, e, true);
}
void WindowWidget::keyReleaseEvent(QKeyEvent* e) {
  HandleKey(hwnd_, e, false);
}
void WindowWidget::focusInEvent(QFocusEvent* e) {
  HandleFocus(hwnd_, true, IsTabReason(e->reason()));
}
void WindowWidget::focusOutEvent(QFocusEvent* e) {
  HandleFocus(hwnd_, false, IsTabReason(e->reason()));
}
void WindowWidget::enterEvent(QEnterEvent*) {
  HandleEnter(hwnd_);
}
void WindowWidget::leaveEvent(QEvent*) {
  HandleLeave(hwnd_);
}
void WindowWidget::timerEvent(QTimerEvent* e) {
  HandleTimer(hwnd_, e->timerId());
}

void WindowWidget::closeEvent(QCloseEvent* e) {
  // The desktop's close request becomes the window's own close command.
  e->ignore();
  if (FindLive(hwnd_) == nullptr)
    return;
  // During a paint-only wait the request waits in the queue like any other message.
  if (PaintOnlyWaitActive())
    Post(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
  else
    Send(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void WindowWidget::wheelEvent(QWheelEvent* e) {
  HandleWheel(hwnd_, e);
}

}  // namespace win::detail
