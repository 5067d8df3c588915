// GDI-shaped drawing objects: brushes, pens, fonts, bitmaps and image lists. Objects are
// created with the Create* functions and freed with DeleteObject (stock objects never are).
#pragma once

#include <QFont>
#include <QImage>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/text_layout.h"
#include "platform/ui/win_types.h"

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

HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HPEN ExtCreatePen(int style, int width, COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* lf);
bool GetObject(HFONT font, LOGFONT* out);
bool GetObject(HBITMAP bmp, SIZE* size_out);
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bits_per_pixel, const void* bits);
HGDIOBJ GetStockObject(int index);
bool DeleteObject(HGDIOBJ obj);
// A skin bitmap (or other resource bitmap) by number; null when there is none.
HBITMAP LoadBitmap(int id);

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
bool ImageList_Destroy(HIMAGELIST list);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_color);
int ImageList_GetImageCount(HIMAGELIST list);
bool ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

// Colour conversions.
inline QColor ToQColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromQColor(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

// The face of the platform's default interface font.
const char* DefaultGuiFace();

}  // namespace win
