// Screen facts: system metrics, monitors and work areas, system colours, cursors.
#include <map>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/desktop_screens.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"
#include "res/skin/palette.h"

namespace palette = lorvane::palette;

namespace win {

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return detail::PrimaryScreenSize().cx;
    case SM_CYSCREEN:
      return detail::PrimaryScreenSize().cy;
    default:
      return StandardMetric(index);
  }
}

// Only the work area query is answered, and it covers the primary monitor; any other action, or a
// null out, returns false.
bool SystemParametersInfo(UINT action, UINT, void* out, UINT) {
  if (action != SPI_GETWORKAREA || out == nullptr)
    return false;
  return detail::PrimaryWorkArea(static_cast<RECT*>(out));
}

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  HMONITOR m = detail::MonitorAt(pt);
  if (m == nullptr && flags != MONITOR_DEFAULTTONULL)
    m = detail::PrimaryMonitor();
  return m;
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r{};
  if (!GetWindowRect(hwnd, &r))
    return flags == MONITOR_DEFAULTTONULL ? nullptr : detail::PrimaryMonitor();
  // The window belongs to the monitor under its centre, not the one it overlaps most: a window
  // from x 100 to 500 is judged at x 300. The flags matter only when no monitor holds that point.
  const POINT centre{r.left + r.Width() / 2, r.top + r.Height() / 2};
  HMONITOR best = detail::MonitorAt(centre);
  if (best == nullptr && flags == MONITOR_DEFAULTTONEAREST)
    best = detail::NearestMonitor(centre);
  if (best == nullptr && flags == MONITOR_DEFAULTTOPRIMARY)
    best = detail::PrimaryMonitor();
  return best;
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  return info != nullptr && detail::MonitorRects(monitor, info);
}

// The platform is asked once, on the first call, and the answer is kept for the life of the
// process.
bool DesktopMaximizesWindows() {
  static const bool wayland = detail::PlatformIsWayland();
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
      // An index not listed gets the panel colour, so callers always receive a usable value.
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
  // Marked as stock because the map hands the same brush to each caller asking for this index; no
  // caller owns it.
  b->stock = true;
  brushes[index] = b;
  return b;
}

HCURSOR LoadCursor(int id) {
  return detail::StandardCursor(id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  // Starts as the arrow, so the first call returns the arrow as the previous cursor.
  static HCURSOR current = LoadCursor(IDC_ARROW);
  const HCURSOR old = current;
  // Null works as a query: it returns the current cursor and changes nothing, neither the stored
  // value nor what is shown.
  if (cursor == nullptr)
    return old;
  current = cursor;
  detail::ShowCursorOver(detail::CursorTarget(), cursor);
  return old;
}

}  // namespace win
