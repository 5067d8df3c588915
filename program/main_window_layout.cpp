/*
 * Works out child rectangles, the status pane's width and the opening position by plain integer
 * arithmetic. The rectangle functions keep nothing between calls. The pane's width depends on the
 * sizes seen before, so its object must be told of size changes in the order they happen.
 */
#include "program/main_window_layout.h"

#include <algorithm>

namespace lorvane::program {
namespace {
// Distance of the children from the frame's inner border (left, right and bottom).
constexpr int kSideMargin = 9;
}  // namespace

MainWindowLayout LayoutMainWindow(int client_width, int client_height, int window_width) {
  MainWindowLayout l{};
  l.panel = win::RECT{kSideMargin, kChildTop, client_width - kSideMargin - kSettingsWidth,
                      client_height - kSideMargin - kStatusBarMinHeight};
  l.settings = win::RECT{l.panel.right, kChildTop, client_width - kSideMargin, l.panel.bottom};
  // For a 990 x 640 client in a window 1000 wide, the panel is 9,6 to 681,612, the settings end at
  // 981 and the bar is 2,618 to 977,638.
  const int bar_top = kChildTop + l.panel.Height() + kChildTop;
  l.status_bar = win::RECT{2, bar_top, 2 + window_width - 25, bar_top + kStatusBarHeight};
  return l;
}

int StatusPaneWidth::OnSize(int client_width, bool maximized, int bar_client_width) {
  if (maximized) {
    if (!maximized_)
      width_before_maximize_ = width_;
    maximized_ = true;
    width_ = kStatusPaneMaximizedWidth;
  } else if (maximized_) {
    // Tested before the narrowing case, or the drop from the maximised client width would also be
    // taken off the restored pane.
    maximized_ = false;
    width_ = width_before_maximize_;
  } else if (last_client_width_ != 0 && client_width < last_client_width_) {
    // A client going from 990 to 900 takes 280 to 190; a further 100 stops at 127.
    width_ = std::max(kStatusPaneMinWidth, width_ - (last_client_width_ - client_width));
  } else {
    width_ = std::min(width_, bar_client_width);
  }
  if (width_ <= 0)
    width_ = kStatusPaneMinWidth;
  last_client_width_ = client_width;
  return width_;
}

win::RECT PlaceInWorkArea(const win::RECT& wanted, const win::RECT& work, int min_width,
                          int min_height) {
  if (work.Width() <= 0 || work.Height() <= 0)
    return wanted;
  // A 1000 x 670 window wanted at 170,170 in a 1024 x 768 work area opens at 24,98.
  const int width = std::max(min_width, std::min(wanted.Width(), work.Width()));
  const int height = std::max(min_height, std::min(wanted.Height(), work.Height()));
  // Up and left until the far edges are inside, but never past the near edges.
  const int left = std::max(work.left, std::min(wanted.left, work.right - width));
  const int top = std::max(work.top, std::min(wanted.top, work.bottom - height));
  return win::RECT{left, top, left + width, top + height};
}

}  // namespace lorvane::program
