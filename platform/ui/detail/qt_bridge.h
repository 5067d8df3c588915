// Where the window layer meets Qt directly: for tests (real input events, rendering a window
// into an image) and for code that must hand a Qt object to Qt.
#pragma once

#include <QImage>
#include <QWidget>

#include "win/types.h"

namespace win {

// The widget behind a window (for QTest input), null for unknown windows.
QWidget* WidgetOf(HWND hwnd);
// The window of one of the layer's widgets (or of a widget inside one), null otherwise.
HWND HwndOf(const QWidget* widget);
// Paints what is pending and returns the window with its children as they show on screen.
QImage RenderWindow(HWND hwnd);
// A context drawing on an image (off-screen pictures, tests). Free with DeleteDC.
HDC CreateImageDC(QImage* image);
// A bitmap's pixels.
QImage ImageOf(HBITMAP bitmap);
// An icon's pixels (with alpha).
QImage IconImage(HICON icon);

}  // namespace win
