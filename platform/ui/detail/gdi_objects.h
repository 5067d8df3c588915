// The drawing objects behind the GDI-shaped handles: brushes, pens, fonts (with their Qt font
// and layouts already made), bitmaps (a QImage) and image lists. Only the window layer's
// sources see them; everything above holds HBRUSH, HFONT, HBITMAP ... handles.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/text_layout.h"
#include "win/types.h"

namespace win {

class GdiObject {
 public:
  enum class Kind { kBrush, kPen, kFont, kBitmap };
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const Kind kind;
  bool stock = false;
};

class Brush : public GdiObject {
 public:
  Brush(COLORREF c, bool is_null) : GdiObject(Kind::kBrush), color(c), null(is_null) {}
  COLORREF color;
  bool null;
};

class Pen : public GdiObject {
 public:
  Pen(int s, int w, COLORREF c) : GdiObject(Kind::kPen), style(s), width(w), color(c) {}
  int style;  // PS_* (with PS_GEOMETRIC)
  int width;
  COLORREF color;
  bool IsNull() const { return (style & 0x0F) == 5; }
  bool IsDotted() const;
};

class Font : public GdiObject {
 public:
  explicit Font(const LOGFONT& lf);
  LOGFONT logfont;
  QFont qfont;
  // DrawText layouts already made in this font, by flags, rectangle size and text: lists
  // repaint the same cell texts again and again, and measuring shapes the whole text (and an
  // ellipsis several prefixes). Bounded; cleared when full.
  mutable std::unordered_map<std::string, TextLayout> layouts;
  // Advances of the ASCII characters (0 until first needed): their sum bounds a text's width
  // closely enough to know that a text fits without shaping it.
  mutable std::vector<int> ascii_advances;
};

class Bitmap : public GdiObject {
 public:
  Bitmap(int w, int h, int bits_per_pixel);
  explicit Bitmap(QImage img, int bits_per_pixel = 24);
  QImage image;  // RGB32, or ARGB32 for 32-bit bitmaps with alpha
  int bpp;
  SIZE Size() const { return SIZE{image.width(), image.height()}; }
};

class ImageList {
 public:
  ImageList(int w, int h, UINT f) : cx(w), cy(h), flags(f) {}
  int cx;
  int cy;
  UINT flags;
  std::vector<QImage> images;  // ARGB32; masked pixels are transparent
};

// The Qt side of the drawing functions (gdi.cpp): the desktop's interface face, a skin picture
// as a bitmap, a 32-bit bitmap's pixels copied in (w × h × 4 bytes), image-list
// images added from a bitmap (with a mask bitmap, or a mask colour).
const char* DesktopGuiFace();
HBITMAP SkinBitmap(int id);
void CopyBitmapBits(Bitmap* bitmap, const void* bits, int w, int h);
int AddToImageList(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int AddMaskedToImageList(HIMAGELIST list, HBITMAP image, COLORREF mask_color);

// The width of "A…Za…z" and the height of a font, which dialog base units are measured from
// (gdi.cpp).
SIZE AlphabetExtent(const Font& font);

// Colour conversions.
inline QColor ToQColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromQColor(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

}  // namespace win

// An icon: its picture, with alpha.
struct win::HICON__ {
  HBITMAP image;
};
