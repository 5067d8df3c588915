#include "platform/ui/detail/qt_bridge.h"

#include <QApplication>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/gdi_objects.h"
#include "platform/ui/detail/window_widget.h"

namespace win {

QWidget* WidgetOf(HWND hwnd) {
  detail::Core* c = detail::FindLive(hwnd);
  return c != nullptr ? c->widget : nullptr;
}

HWND HwndOf(const QWidget* widget) {
  return detail::HwndFromWidget(widget);
}

QImage RenderWindow(HWND hwnd) {
  detail::PumpThreadQueue();
  QWidget* w = WidgetOf(hwnd);
  if (w == nullptr)
    return QImage();
  // grab() paints the widget and its children through their paint events, which first run
  // the windows' pending WM_NCPAINT / WM_PAINT.
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ImageOf(HBITMAP bitmap) {
  return bitmap != nullptr ? bitmap->image : QImage();
}

QImage IconImage(HICON icon) {
  return icon != nullptr ? icon->image->image : QImage();
}

}  // namespace win
