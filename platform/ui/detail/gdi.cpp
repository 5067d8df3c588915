// The drawing objects' Qt side: fonts, bitmaps and image lists over QFont and QImage.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/ui/detail/gdi_objects.h"
#include "res/skin/skin.h"
#include "win/constants.h"

namespace win {

bool Pen::IsDotted() const {
  const int s = style & PS_STYLE_MASK;
  return s == PS_DOT || s == PS_ALTERNATE || s == PS_DASH;
}

const char* DesktopGuiFace() {
  static const std::string face = [] {
    const QString f = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return f.isEmpty() ? std::string("DejaVu Sans") : f.toStdString();
  }();
  return face.c_str();
}

Font::Font(const LOGFONT& lf) : GdiObject(Kind::kFont), logfont(lf) {
  QString face = QString::fromLatin1(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, 32)));
  if (face.isEmpty())
    face = QString::fromStdString(DesktopGuiFace());
  qfont = QFont(face);
  qfont.setStyleStrategy(QFont::NoSubpixelAntialias);
  int px = 13;
  if (lf.lfHeight < 0) {
    px = -lf.lfHeight;
  } else if (lf.lfHeight > 0) {
    // A positive height is the cell height (ascent + descent): find the matching size.
    qfont.setPixelSize(lf.lfHeight);
    const int cell = QFontMetrics(qfont).height();
    px = cell > 0
             ? std::max(1, static_cast<int>(std::lround(1.0 * lf.lfHeight * lf.lfHeight / cell)))
             : lf.lfHeight;
  }
  qfont.setPixelSize(px);
  const int weight = lf.lfWeight == 0 ? 400 : std::clamp<int>(lf.lfWeight, 100, 900);
  qfont.setWeight(static_cast<QFont::Weight>(weight));
  qfont.setItalic(lf.lfItalic != 0);
  qfont.setUnderline(lf.lfUnderline != 0);
  qfont.setStrikeOut(lf.lfStrikeOut != 0);
}

Bitmap::Bitmap(int w, int h, int bits_per_pixel)
    : GdiObject(Kind::kBitmap),
      image(std::max(1, w), std::max(1, h),
            bits_per_pixel == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32),
      bpp(bits_per_pixel) {
  image.fill(bits_per_pixel == 32 ? Qt::transparent : Qt::black);
}

Bitmap::Bitmap(QImage img, int bits_per_pixel)
    : GdiObject(Kind::kBitmap), image(std::move(img)), bpp(bits_per_pixel) {
  image = image.convertToFormat(bpp == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

HBITMAP SkinBitmap(int id) {
  const auto img = lorvane::res::skin_image(id);
  if (!img)
    return nullptr;
  QImage q(img->width, img->height, QImage::Format_ARGB32);
  std::memcpy(q.bits(), img->argb.data(), img->argb.size() * 4);
  return new Bitmap(std::move(q), img->bits);
}

namespace {
int AddImages(HIMAGELIST list, const QImage& src, const std::function<bool(QRgb)>& masked) {
  if (list == nullptr || list->cx <= 0)
    return -1;
  const int first = static_cast<int>(list->images.size());
  const int count = std::max(1, src.width() / list->cx);
  for (int i = 0; i < count; ++i) {
    QImage cell(list->cx, list->cy, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    for (int y = 0; y < list->cy && y < src.height(); ++y) {
      for (int x = 0; x < list->cx && i * list->cx + x < src.width(); ++x) {
        const QRgb p = src.pixel(i * list->cx + x, y);
        cell.setPixel(x, y, masked(p) ? qRgba(0, 0, 0, 0) : (p | 0xFF000000u));
      }
    }
    list->images.push_back(std::move(cell));
  }
  return first;
}
}  // namespace

int AddToImageList(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  if (image == nullptr)
    return -1;
  if (mask == nullptr || !(list->flags & ILC_MASK)) {
    if (image->bpp == 32 && (list->flags & 0xFE) == ILC_COLOR32) {
      return AddImages(list, image->image, [](QRgb p) { return qAlpha(p) == 0; });
    }
    return AddImages(list, image->image, [](QRgb) { return false; });
  }
  const QImage m = mask->image;
  // Mask pixels that are white mark transparent image pixels.
  QImage combined = image->image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < combined.height() && y < m.height(); ++y) {
    for (int x = 0; x < combined.width() && x < m.width(); ++x) {
      if ((m.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
        combined.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
  }
  return AddImages(list, combined, [](QRgb p) { return qAlpha(p) == 0; });
}

int AddMaskedToImageList(HIMAGELIST list, HBITMAP image, COLORREF mask_color) {
  if (image == nullptr)
    return -1;
  const QRgb key = ToQColor(mask_color).rgb() & 0xFFFFFF;
  const bool use_mask = (list->flags & ILC_MASK) != 0;
  return AddImages(list, image->image,
                   [=](QRgb p) { return use_mask && ((p & 0xFFFFFF) == key || qAlpha(p) == 0); });
}

void CopyBitmapBits(Bitmap* bitmap, const void* bits, int w, int h) {
  std::memcpy(bitmap->image.bits(), bits, static_cast<std::size_t>(w) * h * 4);
}

SIZE AlphabetExtent(const Font& font) {
  const QFontMetrics fm(font.qfont);
  return SIZE{
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
      fm.height()};
}

}  // namespace win
