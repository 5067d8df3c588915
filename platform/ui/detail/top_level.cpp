#include "platform/ui/detail/top_level.h"

#include <QIcon>
#include <QPixmap>
#include <QWindow>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/detail/window_widget.h"
#include "win/constants.h"

namespace win::detail {

void ShowTitle(const Core* c) {
  if (c->parent == nullptr && c->widget != nullptr)
    c->widget->setWindowTitle(QString::fromStdString(c->text));
}

void ShowIcon(const Core* c, HICON icon) {
  if (c->parent == nullptr && c->widget != nullptr && icon != nullptr) {
    const QImage img = IconImage(icon);
    if (!img.isNull())
      c->widget->setWindowIcon(QIcon(QPixmap::fromImage(img)));
  }
}

void SetWidgetMinimised(Core* c, bool minimised) {
  const Qt::WindowStates states = c->widget->windowState();
  c->widget->setWindowState(minimised ? (states | Qt::WindowMinimized)
                                      : (states & ~Qt::WindowMinimized));
}

void SetWidgetMaximised(Core* c, bool maximised) {
  const Qt::WindowStates states = c->widget->windowState();
  c->widget->setWindowState(maximised ? (states | Qt::WindowMaximized)
                                      : (states & ~Qt::WindowMaximized));
}

bool CanAskDesktopToMove(const Core* c) {
  return c->widget != nullptr && c->widget->windowHandle() != nullptr && c->widget->isVisible();
}

bool AskDesktopToMove(Core* c) {
  QWindow* window = c->widget->windowHandle();
  return window != nullptr && window->startSystemMove();
}

bool AskDesktopToResize(Core* c, int wmsz, POINT min_track) {
  Qt::Edges edges;
  if (wmsz == WMSZ_LEFT || wmsz == WMSZ_TOPLEFT || wmsz == WMSZ_BOTTOMLEFT)
    edges |= Qt::LeftEdge;
  if (wmsz == WMSZ_RIGHT || wmsz == WMSZ_TOPRIGHT || wmsz == WMSZ_BOTTOMRIGHT)
    edges |= Qt::RightEdge;
  if (wmsz == WMSZ_TOP || wmsz == WMSZ_TOPLEFT || wmsz == WMSZ_TOPRIGHT)
    edges |= Qt::TopEdge;
  if (wmsz == WMSZ_BOTTOM || wmsz == WMSZ_BOTTOMLEFT || wmsz == WMSZ_BOTTOMRIGHT)
    edges |= Qt::BottomEdge;
  c->widget->setMinimumSize(min_track.x, min_track.y);
  QWindow* window = c->widget->windowHandle();
  return window != nullptr && window->startSystemResize(edges);
}

}  // namespace win::detail
