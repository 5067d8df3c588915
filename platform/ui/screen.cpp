// Screen facts: system metrics, monitors and work areas, system colours, cursors.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <map>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"
#include "res/skin/palette.h"

namespace palette = lorvane::palette;

struct win::HCURSOR__ {
  Qt::CursorShape shape;
};

namespace win {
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
  return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

int GetSystemMetrics(int index) {
  const QScreen* s = QGuiApplication::primaryScreen();
  switch (index) {
    case SM_CXSCREEN:
      return s != nullptr ? s->geometry().width() : 0;
    case SM_CYSCREEN:
      return s != nullptr ? s->geometry().height() : 0;
    default:
      return StandardMetric(index);
  }
}

bool SystemParametersInfo(UINT action, UINT, void* out, UINT) {
  if (action != SPI_GETWORKAREA || out == nullptr)
    return false;
  const QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr)
    return false;
  *static_cast<RECT*>(out) = ToRect(s->availableGeometry());
  return true;
}

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  QScreen* s = QGuiApplication::screenAt(QPoint(pt.x, pt.y));
  if (s == nullptr && flags != MONITOR_DEFAULTTONULL)
    s = QGuiApplication::primaryScreen();
  return reinterpret_cast<HMONITOR>(s);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r{};
  if (!GetWindowRect(hwnd, &r)) {
    return flags == MONITOR_DEFAULTTONULL
               ? nullptr
               : reinterpret_cast<HMONITOR>(QGuiApplication::primaryScreen());
  }
  const POINT centre{r.left + r.Width() / 2, r.top + r.Height() / 2};
  QScreen* best = QGuiApplication::screenAt(QPoint(centre.x, centre.y));
  if (best == nullptr && flags == MONITOR_DEFAULTTONEAREST) {
    // Nearest: the screen whose geometry lies closest to the window's centre.
    long long best_d = -1;
    for (QScreen* s : QGuiApplication::screens()) {
      const QRect g = s->geometry();
      const int dx = std::max({g.left() - centre.x, 0, centre.x - g.right()});
      const int dy = std::max({g.top() - centre.y, 0, centre.y - g.bottom()});
      const long long d = 1LL * dx * dx + 1LL * dy * dy;
      if (best_d < 0 || d < best_d) {
        best_d = d;
        best = s;
      }
    }
  }
  if (best == nullptr && flags == MONITOR_DEFAULTTOPRIMARY)
    best = QGuiApplication::primaryScreen();
  return reinterpret_cast<HMONITOR>(best);
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  QScreen* s = ScreenOf(monitor);
  if (s == nullptr || info == nullptr)
    return false;
  info->rcMonitor = ToRect(s->geometry());
  info->rcWork = ToRect(s->availableGeometry());
  info->dwFlags = s == QGuiApplication::primaryScreen() ? 1 : 0;
  return true;
}

bool DesktopMaximizesWindows() {
  static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  return wayland;
}

COLORREF GetSysColor(int index) {
  // The platform's own dark palette, matching the program's skin.
  switch (index) {
    case COLOR_SCROLLBAR:
      return palette::kRowEven;
    case COLOR_WINDOW:
      return palette::kWell;
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
      return palette::kText;
    case COLOR_HIGHLIGHT:
      return palette::kAccent;
    case COLOR_HIGHLIGHTTEXT:
      return palette::kWhite;
    case COLOR_BTNFACE:
      return palette::kPanel;
    case COLOR_BTNSHADOW:
      return palette::kEdgeLight;
    case COLOR_GRAYTEXT:
      return palette::kTextDisabled;
    case COLOR_BTNHIGHLIGHT:
      return palette::kBorder;
    case COLOR_3DDKSHADOW:
      return palette::kEdgeDark;
    case COLOR_3DLIGHT:
      return palette::kEdgeLight;
    default:
      return palette::kPanel;
  }
}

HBRUSH GetSysColorBrush(int index) {
  // Shared by every caller for the process's lifetime, as the system's are.
  static auto& brushes = *new std::map<int, HBRUSH>;
  auto it = brushes.find(index);
  if (it != brushes.end())
    return it->second;
  HBRUSH b = CreateSolidBrush(GetSysColor(index));
  b->stock = true;
  brushes[index] = b;
  return b;
}

HCURSOR LoadCursor(int id) {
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

HCURSOR SetCursor(HCURSOR cursor) {
  static HCURSOR current = LoadCursor(IDC_ARROW);
  const HCURSOR old = current;
  if (cursor == nullptr)
    return old;
  current = cursor;
  const HWND target = detail::CursorTarget();
  if (detail::Core* c = detail::FindLive(target); c != nullptr && c->widget != nullptr) {
    if (c->widget->cursor().shape() != cursor->shape)
      c->widget->setCursor(cursor->shape);
  }
  return old;
}

}  // namespace win
