#include "tests/support/window/ui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>

#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/gdi.h"

namespace lorvane::test {

::testing::AssertionResult ShowsCell(const QImage& img, int x, int y, int w, int h,
                                     const QImage& bmp, int cx, int cy) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (Opaque(img.pixel(x + i, y + j)) != Opaque(bmp.pixel(cx + i, cy + j))) {
        return ::testing::AssertionFailure()
               << "pixel (" << i << ", " << j << ") of the block at (" << x << ", " << y
               << ") differs from the cell at (" << cx << ", " << cy << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}
namespace {

// One application object for the whole test binary, made before the first test.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "lorvane-ui-tests";
      static char* argv[] = {name, nullptr};
      app_ = new QApplication(argc, argv);
    }
  }
  void TearDown() override {}

 private:
  QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kEnv =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

std::string SnapshotDir() {
  const char* env = std::getenv("LORVANE_SNAPSHOT_DIR");
  const QString dir =
      env != nullptr && *env != '\0' ? QString::fromLocal8Bit(env) : QStringLiteral("snapshots");
  QDir().mkpath(dir);
  return dir.toStdString();
}

std::string SaveSnapshot(const std::string& name, const QImage& image) {
  const std::string path = SnapshotDir() + "/" + name + ".png";
  return image.save(QString::fromStdString(path), "PNG") ? path : std::string();
}

QImage ResourceImage(int bitmap_id) {
  win::HBITMAP bitmap = win::LoadBitmap(bitmap_id);
  QImage image = win::ImageOf(bitmap).copy();
  win::DeleteObject(bitmap);
  return image;
}

win::SIZE ResourceSize(int bitmap_id) {
  win::HBITMAP bitmap = win::LoadBitmap(bitmap_id);
  win::SIZE size{};
  win::GetObject(bitmap, &size);
  win::DeleteObject(bitmap);
  return size;
}

QRgb Rgb(win::COLORREF c) {
  return qRgb(win::GetRValue(c), win::GetGValue(c), win::GetBValue(c));
}

int Brightest(const QImage& img, const QRect& r) {
  int best = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x)
      best = std::max(best, qGreen(img.pixel(x, y)));
  }
  return best;
}

void InsetClient(win::LPARAM lp, int border, int caption) {
  auto* r = reinterpret_cast<win::RECT*>(lp);
  r->left += border;
  r->right -= border;
  r->bottom -= border;
  r->top += caption;
}

bool OpenPopup(win::Window& w, int width, int height) {
  if (!w.CreateEx(0, nullptr, "", win::WS_POPUP, win::RECT{40, 40, 40 + width, 40 + height},
                  nullptr, 0)) {
    return false;
  }
  w.ShowWindow(win::SW_SHOW);
  return true;
}

void ProcessEvents(int ms) {
  QElapsedTimer t;
  t.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::sendPostedEvents();
  } while (t.elapsed() < ms);
}

Recorder& Recorder::Instance() {
  static Recorder r;
  return r;
}

win::LRESULT Recorder::Proc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
  Recorder& r = Instance();
  if (r.keep.empty() || std::find(r.keep.begin(), r.keep.end(), m) != r.keep.end()) {
    r.log.push_back(Recorded{h, m, w, l});
  }
  return win::CallWindowProc(r.next, h, m, w, l);
}

std::vector<Recorded> Recorder::Of(win::UINT msg) const {
  std::vector<Recorded> out;
  for (const auto& e : log) {
    if (e.msg == msg)
      out.push_back(e);
  }
  return out;
}

}  // namespace lorvane::test
