// The QWidget behind every window: turns Qt's events into the window's messages and shows the
// window's picture (its surface).
#pragma once

#include <QWidget>

#include "win/types.h"

namespace win::detail {

class WindowWidget : public QWidget {
 public:
  WindowWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
  HWND hwnd() const { return hwnd_; }
  // Set while the layer itself moves or resizes the widget.
  bool applying_geometry = false;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  HWND hwnd_;
};

// HWND of a widget of the layer (a window's widget or a native editor inside one).
HWND HwndFromWidget(const QWidget* w);

// Input routing (input.cpp).
enum class MouseKind { kPress, kRelease, kDoubleClick, kMove };
void HandleMouse(HWND hwnd, QMouseEvent* e, MouseKind kind);
// True when the key's messages reached the window's default handling (native widgets then
// process the Qt event themselves).
bool HandleKey(HWND hwnd, QKeyEvent* e, bool down);
// WM_MOUSEWHEEL: key flags (MK_*) low, delta high, screen point in lParam.
void HandleWheel(HWND hwnd, QWheelEvent* e);
// by_tab: the focus moves by Tab or Shift+Tab (FocusMovedByTab answers true meanwhile).
void HandleFocus(HWND hwnd, bool in, bool by_tab = false);
void HandleEnter(HWND hwnd);
void HandleLeave(HWND hwnd);
void HandleTimer(HWND hwnd, int qt_timer_id);
void HandleExternalGeometry(HWND hwnd);
// Counts input messages that reached a native control's default handling.
int& NativeDefaultHits();

}  // namespace win::detail
