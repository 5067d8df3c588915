/*
 * Answers questions about screens and cursors from Qt's current state, keeping only one fixed
 * cursor table of its own. A monitor handle is a QScreen pointer in disguise, so the code that
 * takes one back compares it with the current screen list before reading through it. A cursor
 * handle points into the table and stays usable until the program ends.
 */
#include "platform/ui/detail/desktop_screens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <map>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/window_widget.h"
#include "win/constants.h"

struct win::HCURSOR__ {
  Qt::CursorShape shape;
};

namespace win::detail {
namespace {

QScreen* ScreenOf(HMONITOR m) {
  auto* s = reinterpret_cast<QScreen*>(m);
  for (QScreen* each : QGuiApplication::screens()) {
    if (each == s)
      return s;
  }
  return nullptr;
}

RECT ToRect(const QRect& r) {
  // QRect::right() is the last column inside, while RECT ends one past it: a screen 1920 wide at 0
  // gives right 1920, not 1919.
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

SIZE PrimaryScreenSize() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? SIZE{s->geometry().width(), s->geometry().height()} : SIZE{0, 0};
}

bool PrimaryWorkArea(RECT* out) {
  const QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr)
    return false;
  *out = ToRect(s->availableGeometry());
  return true;
}

HMONITOR PrimaryMonitor() {
  return reinterpret_cast<HMONITOR>(QGuiApplication::primaryScreen());
}

HMONITOR MonitorAt(POINT pt) {
  return reinterpret_cast<HMONITOR>(QGuiApplication::screenAt(QPoint(pt.x, pt.y)));
}

HMONITOR NearestMonitor(POINT pt) {
  // The screen whose geometry lies closest to the point.
  QScreen* best = nullptr;
  long long best_d = -1;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect g = s->geometry();
    // Zero while the point is within the screen's columns, otherwise the distance to the nearer
    // edge. With columns 0 to 1919, x 2000 gives 81.
    const int dx = std::max({g.left() - pt.x, 0, pt.x - g.right()});
    const int dy = std::max({g.top() - pt.y, 0, pt.y - g.bottom()});
    // 1LL widens the product before it could overflow int.
    const long long d = 1LL * dx * dx + 1LL * dy * dy;
    // The comparison is strict, so on a tie the screen listed first wins.
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = s;
    }
  }
  return reinterpret_cast<HMONITOR>(best);
}

bool MonitorRects(HMONITOR monitor, MONITORINFO* info) {
  QScreen* s = ScreenOf(monitor);
  if (s == nullptr)
    return false;
  info->rcMonitor = ToRect(s->geometry());
  info->rcWork = ToRect(s->availableGeometry());
  info->dwFlags = s == QGuiApplication::primaryScreen() ? 1 : 0;
  return true;
}

bool PlatformIsWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

HCURSOR StandardCursor(int id) {
  // Handles point into the map, whose nodes never move, so it must be static and keep its entries.
  static std::map<int, HCURSOR__> cursors = {
      {IDC_ARROW, {Qt::ArrowCursor}},        {IDC_IBEAM, {Qt::IBeamCursor}},
      {IDC_WAIT, {Qt::WaitCursor}},          {IDC_CROSS, {Qt::CrossCursor}},
      {IDC_SIZENWSE, {Qt::SizeFDiagCursor}}, {IDC_SIZENESW, {Qt::SizeBDiagCursor}},
      {IDC_SIZEWE, {Qt::SizeHorCursor}},     {IDC_SIZENS, {Qt::SizeVerCursor}},
      {IDC_SIZEALL, {Qt::SizeAllCursor}},    {IDC_HAND, {Qt::PointingHandCursor}},
  };
  auto it = cursors.find(id);
  return it == cursors.end() ? nullptr : &it->second;
}

void ShowCursorOver(HWND hwnd, HCURSOR cursor) {
  if (Core* c = FindLive(hwnd); c != nullptr && c->widget != nullptr) {
    if (c->widget->cursor().shape() != cursor->shape)
      c->widget->setCursor(cursor->shape);
  }
}

}  // namespace win::detail
