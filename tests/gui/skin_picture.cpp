// Writes one skin picture as a PNG, so that the window tests on a real X server can compare a
// screenshot with the skin's cells: lorvane-test-skin-picture ID OUT.png
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "res/skin/skin.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ID OUT.png\n", argv[0]);
    return 2;
  }
  const auto picture = lorvane::res::skin_image(std::atoi(argv[1]));
  if (!picture) {
    std::fprintf(stderr, "%s: no skin picture %s\n", argv[0], argv[1]);
    return 1;
  }
  QImage image(picture->width, picture->height, QImage::Format_RGB32);
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x)
      image.setPixel(x, y, picture->At(x, y));
  }
  return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
