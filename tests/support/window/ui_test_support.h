// Shared by the window tests: one QApplication for the binary, snapshots, message recording.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "platform/ui/win_api.h"
#include "platform/ui/window.h"

namespace lorvane::test {

// Where snapshots go ($LORVANE_SNAPSHOT_DIR, else ./snapshots); created on demand.
std::string SnapshotDir();
// Saves image as <dir>/<name>.png; returns the path ("" on failure).
std::string SaveSnapshot(const std::string& name, const QImage& image);

// A colour reference as an opaque pixel value, comparable with Opaque(img.pixel(...)).
QRgb Rgb(win::COLORREF c);
// The pixel with its alpha byte forced to opaque.
inline QRgb Opaque(QRgb pixel) {
  return pixel | 0xFF000000u;
}
// A bitmap resource as an image; the bitmap itself is freed again.
QImage ResourceImage(int bitmap_id);
// The size of a bitmap resource ({0, 0} when there is none).
win::SIZE ResourceSize(int bitmap_id);
// Whether the w x h block at (x, y) of img shows the bitmap's block at (cx, cy).
::testing::AssertionResult ShowsCell(const QImage& img, int x, int y, int w, int h,
                                     const QImage& bmp, int cx, int cy);
// Brightest green level in a rectangle (the text's full-coverage colour on a dark ground).
int Brightest(const QImage& img, const QRect& r);

// Shrinks the rectangle that WM_NCCALCSIZE hands over (lp) to the client area inside a ring
// of border pixels and under a caption band of caption pixels.
void InsetClient(win::LPARAM lp, int border, int caption);

// Creates w as a shown top-level pop-up of width x height at (40, 40).
bool OpenPopup(win::Window& w, int width, int height);

// Runs the event loop briefly so posted events, timers and paints happen.
void ProcessEvents(int ms = 0);

struct Recorded {
  win::HWND hwnd;
  win::UINT msg;
  win::WPARAM wp;
  win::LPARAM lp;
};

// A window procedure that records every message (with a filter of numbers) and then hands it
// to the default procedure. Install with win::SetWindowProc.
class Recorder {
 public:
  static Recorder& Instance();
  static win::LRESULT Proc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
  void Clear() { log.clear(); }
  std::vector<Recorded> Of(win::UINT msg) const;
  std::vector<Recorded> log;
  std::vector<win::UINT> keep;  // empty: keep all
  win::WNDPROC next = nullptr;
};

}  // namespace lorvane::test
