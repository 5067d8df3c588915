// Shared by the window tests: one QApplication for the binary, snapshots, message recording.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "platform/ui/win_api.h"

namespace lorvane::test {

// Where snapshots go ($LORVANE_SNAPSHOT_DIR, else ./snapshots); created on demand.
std::string SnapshotDir();
// Saves image as <dir>/<name>.png; returns the path ("" on failure).
std::string SaveSnapshot(const std::string& name, const QImage& image);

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
