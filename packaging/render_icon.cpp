// Writes the program's icon (skin picture 128) as a PNG of the size asked for, for the
// desktop's icon theme: lorvane-render-icon SIZE OUT.png
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "res/skin/skin.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  const auto icon = lorvane::res::skin_image(128);
  if (size < 16 || size > 1024 || !icon) {
    std::fprintf(stderr, "%s: no icon of size %s\n", argv[0], argv[1]);
    return 1;
  }
  QImage image(icon->width, icon->height, QImage::Format_ARGB32);
  for (int y = 0; y < icon->height; ++y) {
    for (int x = 0; x < icon->width; ++x)
      image.setPixel(x, y, icon->At(x, y));
  }
  if (size != icon->width)
    image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
