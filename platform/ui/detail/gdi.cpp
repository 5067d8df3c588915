#include "platform/ui/gdi.h"

#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/gdi_objects.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <map>

#include "res/skin/skin.h"
#include "win/constants.h"

namespace win {

bool Pen::IsDotted() const {
  const int s = style & PS_STYLE_MASK;
  return s == PS_DOT || s == PS_ALTERNATE || s == PS_DASH;
}

const char* DefaultGuiFace() {
  static const std::string face = [] {
    const QString f = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return f.isEmpty() ? std::string("DejaVu Sans") : f.toStdString();
  }();
  return face.c_str();
}

Font::Font(const LOGFONT& lf) : GdiObject(Kind::kFont), logfont(lf) {
  QString face = QString::fromLatin1(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, 32)));
  if (face.isEmpty())
    face = QString::fromStdString(DefaultGuiFace());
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

HBRUSH CreateSolidBrush(COLORREF color) {
  return new Brush(color, false);
}
HPEN CreatePen(int style, int width, COLORREF color) {
  return new Pen(style, width, color);
}
HPEN ExtCreatePen(int style, int width, COLORREF color) {
  return new Pen(style, width, color);
}
HFONT CreateFontIndirect(const LOGFONT* lf) {
  return lf != nullptr ? new Font(*lf) : nullptr;
}

bool GetObject(HFONT font, LOGFONT* out) {
  if (font == nullptr || out == nullptr)
    return false;
  *out = font->logfont;
  return true;
}

bool GetObject(HBITMAP bmp, SIZE* size_out) {
  if (bmp == nullptr || size_out == nullptr)
    return false;
  *size_out = bmp->Size();
  return true;
}

HBITMAP CreateBitmap(int w, int h, UINT, UINT bits_per_pixel, const void* bits) {
  auto* b = new Bitmap(w, h, static_cast<int>(bits_per_pixel == 32 ? 32 : bits_per_pixel));
  if (bits != nullptr && bits_per_pixel == 32) {
    std::memcpy(b->image.bits(), bits, static_cast<std::size_t>(w) * h * 4);
  }
  return b;
}

HGDIOBJ GetStockObject(int index) {
  // Stock objects live as long as the process; the table is never destroyed so that
  // they stay reachable to the end (no exit-time order, no leak reports).
  static auto& stock = *new std::map<int, GdiObject*>;
  auto it = stock.find(index);
  if (it != stock.end())
    return it->second;
  GdiObject* o = nullptr;
  switch (index) {
    case WHITE_BRUSH:
      o = new Brush(RGB(255, 255, 255), false);
      break;
    case BLACK_BRUSH:
      o = new Brush(RGB(0, 0, 0), false);
      break;
    case NULL_BRUSH:
      o = new Brush(0, true);
      break;
    case WHITE_PEN:
      o = new Pen(PS_SOLID, 1, RGB(255, 255, 255));
      break;
    case BLACK_PEN:
      o = new Pen(PS_SOLID, 1, RGB(0, 0, 0));
      break;
    case NULL_PEN:
      o = new Pen(PS_NULL, 1, 0);
      break;
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT: {
      LOGFONT lf{};
      lf.lfHeight = index == SYSTEM_FONT ? 16 : -11;
      lf.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      std::strncpy(lf.lfFaceName, DefaultGuiFace(), sizeof(lf.lfFaceName) - 1);
      o = new Font(lf);
      break;
    }
    default:
      return nullptr;
  }
  o->stock = true;
  stock[index] = o;
  return o;
}

bool DeleteObject(HGDIOBJ obj) {
  if (obj == nullptr || obj->stock)
    return false;
  delete obj;
  return true;
}

bool DeleteObject(HBRUSH obj) {
  return DeleteObject(static_cast<HGDIOBJ>(obj));
}
bool DeleteObject(HPEN obj) {
  return DeleteObject(static_cast<HGDIOBJ>(obj));
}
bool DeleteObject(HFONT obj) {
  return DeleteObject(static_cast<HGDIOBJ>(obj));
}
bool DeleteObject(HBITMAP obj) {
  return DeleteObject(static_cast<HGDIOBJ>(obj));
}

HFONT GetStockFont(int index) {
  return dynamic_cast<HFONT>(GetStockObject(index));
}

HBRUSH GetStockBrush(int index) {
  return dynamic_cast<HBRUSH>(GetStockObject(index));
}

HBITMAP LoadBitmap(int id) {
  const auto img = lorvane::res::skin_image(id);
  if (!img)
    return nullptr;
  QImage q(img->width, img->height, QImage::Format_ARGB32);
  std::memcpy(q.bits(), img->argb.data(), img->argb.size() * 4);
  return new Bitmap(std::move(q), img->bits);
}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  return new ImageList(cx, cy, flags);
}

bool ImageList_Destroy(HIMAGELIST list) {
  delete list;
  return list != nullptr;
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

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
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

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_color) {
  if (image == nullptr)
    return -1;
  const QRgb key = ToQColor(mask_color).rgb() & 0xFFFFFF;
  const bool use_mask = (list->flags & ILC_MASK) != 0;
  return AddImages(list, image->image,
                   [=](QRgb p) { return use_mask && ((p & 0xFFFFFF) == key || qAlpha(p) == 0); });
}

int ImageList_GetImageCount(HIMAGELIST list) {
  return list != nullptr ? static_cast<int>(list->images.size()) : 0;
}

SIZE AlphabetExtent(const Font& font) {
  const QFontMetrics fm(font.qfont);
  return SIZE{
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
      fm.height()};
}

}  // namespace win
