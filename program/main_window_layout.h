// Where the main window puts its children, and how wide the status text's pane is, as plain
// functions and one small state machine, so that the rules can be checked without a screen.
#pragma once

#include "win/types.h"

namespace lorvane::program {

inline constexpr int kMainWindowWidth = 1000;  // initial size
inline constexpr int kMainWindowHeight = 670;
inline constexpr int kMainWindowLeft = 170;  // initial position
inline constexpr int kMainWindowTop = 170;
inline constexpr int kMainWindowMinWidth = 480;  // minimum tracking size
inline constexpr int kMainWindowMinHeight = 670;

inline constexpr int kSettingsWidth = 300;  // the settings window's share of the width
inline constexpr int kChildTop = 6;
inline constexpr int kStatusBarHeight = 20;
inline constexpr int kStatusBarMinHeight = 19;

inline constexpr int kStatusPaneWidth = 280;           // as created
inline constexpr int kStatusPaneMinWidth = 127;        // never narrower
inline constexpr int kStatusPaneMaximizedWidth = 587;  // while maximised

struct MainWindowLayout {
  win::RECT panel;       // device panel, client coordinates
  win::RECT settings;    // settings window
  win::RECT status_bar;  // status bar
};

// The children's rectangles for a client area of client_width x client_height inside a window
// window_width wide.
MainWindowLayout LayoutMainWindow(int client_width, int client_height, int window_width);

// Where the main window opens: the wanted rectangle when it fits the work area; otherwise
// moved up and left into it, and when it is larger than the work area, the work area (never
// below the minimum size, which then leaves it at the work area's top left).
win::RECT PlaceInWorkArea(const win::RECT& wanted, const win::RECT& work, int min_width,
                          int min_height);

// Width of status pane 0 through the window's size changes: it narrows with the window (never
// below the minimum), does not grow with it (and never exceeds the bar), is 587 while the window
// is maximised and returns to its earlier width when the window is restored.
class StatusPaneWidth {
 public:
  explicit StatusPaneWidth(int created_width = kStatusPaneWidth) : width_(created_width) {}

  // A new size of the window: its client width, whether it is maximised now, and the status
  // bar's client width after the layout. Returns the pane's new width.
  int OnSize(int client_width, bool maximized, int bar_client_width);

  int width() const { return width_; }
  bool maximized() const { return maximized_; }

 private:
  int width_;
  int width_before_maximize_ = 0;
  bool maximized_ = false;
  int last_client_width_ = 0;
};

}  // namespace lorvane::program
