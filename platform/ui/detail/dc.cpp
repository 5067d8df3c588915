/*
 * Emulates the Win32 GDI device context on top of QPainter and QImage. A DC holds a target image,
 * an origin, a clip and the selected objects. Drawing calls take logical coordinates, open a
 * short-lived Painter that applies clip and origin, then report the touched area in device pixels
 * through DC::Changed. Clips are kept in device pixels, and an empty clip region means
 * unrestricted drawing. Text goes through a layout cache held by the selected font, so DrawText
 * and its measuring mode share one result. Selected objects are held by plain pointer and must
 * outlive their selection.
 */
#include "platform/ui/dc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cstdlib>
#include <utility>

#include "platform/ui/detail/dc_state.h"
#include "platform/ui/text_layout.h"
#include "win/constants.h"

namespace win {
namespace {

// Opens a QPainter on the DC's target for the span of one drawing call, with the DC's clip and
// origin already applied. Callers check Valid first, because the constructor dereferences both dc
// and its target.
struct Painter {
  explicit Painter(HDC dc) : p(dc->target) {
    // The clip is in device pixels, so it is set before the translation; after it, QPainter would
    // shift the region by the origin. An empty region is not passed on, since QPainter would then
    // draw nothing.
    const QRegion clip = dc->EffectiveClip();
    if (!clip.isEmpty())
      p.setClipRegion(clip);
    p.translate(dc->origin);
  }
  QPainter p;
};

// True when there is an image with pixels to paint on. Measuring functions do without it and need
// just a DC.
bool Valid(HDC dc) {
  return dc != nullptr && dc->target != nullptr && !dc->target->isNull();
}

// Fills a logical rectangle and reports it in device pixels. Rectangles with zero or negative
// width or height are dropped here, so callers may pass the result of a subtraction unchecked.
void FillDevice(HDC dc, const QRect& logical, const QColor& c) {
  if (logical.isEmpty())
    return;
  Painter pt(dc);
  pt.p.fillRect(logical, c);
  dc->Changed(logical.translated(dc->origin));
}

// Pixels of a 1-pixel line from (x0, y0) towards (x1, y1), end excluded; dotted pens skip
// every other pixel.
void DrawLine(HDC dc, int x0, int y0, int x1, int y1) {
  HPEN pen = dc->pen;
  if (pen == nullptr || pen->IsNull())
    return;
  const QColor color = ToQColor(pen->color);
  // Dotted lines and thin horizontal or vertical ones are filled pixel by pixel or as one
  // rectangle, which gives exact coverage. Thin slanted lines and wide solid ones go to QPen
  // below.
  if (pen->IsDotted() || (pen->width <= 1 && (x0 == x1 || y0 == y1))) {
    const int dx = (x1 > x0) - (x1 < x0);
    const int dy = (y1 > y0) - (y1 < y0);
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    if (n == 0)
      return;
    Painter pt(dc);
    if (!pen->IsDotted()) {
      // The start pixel is included and the end pixel is not, in either direction. From x=2 to x=6
      // this fills columns 2 to 5; from x=6 back to x=2 it starts at x1 + 1 = 3 and fills 3 to 6.
      const QRect r = x0 == x1 ? (dy > 0 ? QRect(x0, y0, 1, n) : QRect(x0, y1 + 1, 1, n))
                               : (dx > 0 ? QRect(x0, y0, n, 1) : QRect(x1 + 1, y0, n, 1));
      pt.p.fillRect(r, color);
      dc->Changed(r.translated(dc->origin));
      return;
    }
    QRect bounds;
    // Pixels are counted from the start point, so a dotted line of length 5 sets offsets 0, 2 and
    // 4.
    for (int i = 0; i < n; i += 2) {
      const QRect px(x0 + dx * i, y0 + dy * i, 1, 1);
      pt.p.fillRect(px, color);
      bounds |= px;
    }
    dc->Changed(bounds.translated(dc->origin));
    return;
  }
  Painter pt(dc);
  QPen qp(color);
  qp.setWidth(std::max(1, pen->width));
  qp.setCapStyle(Qt::FlatCap);
  qp.setJoinStyle(Qt::MiterJoin);
  pt.p.setPen(qp);
  pt.p.drawLine(QPoint(x0, y0), QPoint(x1, y1));
  const int w = std::max(1, pen->width);
  // A wide stroke lies on both sides of its line, so the reported box is widened by the pen width
  // on each side.
  dc->Changed(
      QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)))
          .adjusted(-w, -w, w, w)
          .translated(dc->origin));
}

// Returns a separate copy of the pixels, so callers can recolour or scale it without changing the
// source, and source and destination may be the same image. Places outside the source image come
// back as pixel value 0.
QImage SourceImage(HDC src, const QRect& logical) {
  return src->target->copy(logical.translated(src->origin));
}

}  // namespace

// Starts from white brush, black pen and system font, so drawing works before anything is
// selected. The given region becomes both the current clip and base_clip, the limit that
// SelectClipRect goes back to.
DC::DC(QImage* t, QPoint o, QRegion c)
    : target(t),
      origin(o),
      clip(c),
      base_clip(c),
      brush(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
      pen(static_cast<HPEN>(GetStockObject(BLACK_PEN))),
      font(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))),
      text_color(RGB(0, 0, 0)),
      bk_color(RGB(255, 255, 255)),
      bk_mode(OPAQUE) {}

// Only the placeholder bitmap belongs to the DC; the target image and selected objects are left to
// their owners.
DC::~DC() {
  delete placeholder;
}

QRect DC::ToDevice(const RECT& r) const {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top).translated(origin);
}

// Passes a device rectangle to the on_change listener, if one is set. The rectangle is not cut to
// the clip, so it may be larger than what was really painted.
void DC::Changed(const QRect& device) {
  if (on_change && !device.isEmpty())
    on_change(device);
}

QRegion DC::EffectiveClip() const {
  return clip;
}

// The 1x1 bitmap gives the new DC a valid target until a real one is selected, and gives the first
// SelectObject an old bitmap to hand back. It is also stored as placeholder, which is what the
// destructor frees.
HDC CreateCompatibleDC(HDC) {
  auto* bmp = new Bitmap(1, 1, 24);
  auto* dc = new DC(&bmp->image, QPoint(0, 0), QRegion());
  dc->memory = true;
  dc->bitmap = bmp;
  dc->placeholder = bmp;
  return dc;
}

// Draws straight into the caller's image, which must outlive the DC.
HDC CreateImageDC(QImage* image) {
  auto* dc = new DC(image, QPoint(0, 0), QRegion());
  dc->memory = true;
  return dc;
}

bool DeleteDC(HDC dc) {
  delete dc;
  return dc != nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC, int w, int h) {
  return new Bitmap(w, h, 24);
}

// Swaps in an object according to its kind and returns the one it replaces, so that the caller can
// put it back. A null DC or object changes nothing and gives null.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
  if (dc == nullptr || obj == nullptr)
    return nullptr;
  switch (obj->kind) {
    case GdiObject::Kind::kBrush: {
      HGDIOBJ old = dc->brush;
      dc->brush = static_cast<HBRUSH>(obj);
      return old;
    }
    case GdiObject::Kind::kPen: {
      HGDIOBJ old = dc->pen;
      dc->pen = static_cast<HPEN>(obj);
      return old;
    }
    case GdiObject::Kind::kFont: {
      HGDIOBJ old = dc->font;
      dc->font = static_cast<HFONT>(obj);
      return old;
    }
    case GdiObject::Kind::kBitmap: {
      // Only memory DCs can change their bitmap; for others the target stays as it was.
      if (!dc->memory)
        return nullptr;
      HGDIOBJ old = dc->bitmap;
      dc->bitmap = static_cast<HBITMAP>(obj);
      // Drawing goes to the new bitmap from here on. The old clip was expressed in pixels of the
      // previous bitmap, so both clip regions are reset to unrestricted.
      dc->target = &dc->bitmap->image;
      dc->clip = QRegion();
      dc->base_clip = QRegion();
      return old;
    }
  }
  return nullptr;
}

HGDIOBJ SelectObject(HDC dc, HBRUSH obj) {
  return SelectObject(dc, static_cast<HGDIOBJ>(obj));
}
HGDIOBJ SelectObject(HDC dc, HPEN obj) {
  return SelectObject(dc, static_cast<HGDIOBJ>(obj));
}
HGDIOBJ SelectObject(HDC dc, HFONT obj) {
  return SelectObject(dc, static_cast<HGDIOBJ>(obj));
}
HGDIOBJ SelectObject(HDC dc, HBITMAP obj) {
  return SelectObject(dc, static_cast<HGDIOBJ>(obj));
}

HGDIOBJ GetCurrentObject(HDC dc, int kind) {
  if (dc == nullptr)
    return nullptr;
  switch (kind) {
    case 1:
      return dc->pen;
    case 2:
      return dc->brush;
    case 6:
      return dc->font;
    case 7:
      return dc->bitmap;
    default:
      return nullptr;
  }
}

COLORREF SetTextColor(HDC dc, COLORREF c) {
  return std::exchange(dc->text_color, c);
}
COLORREF GetTextColor(HDC dc) {
  return dc->text_color;
}
COLORREF SetBkColor(HDC dc, COLORREF c) {
  return std::exchange(dc->bk_color, c);
}
COLORREF GetBkColor(HDC dc) {
  return dc->bk_color;
}
int SetBkMode(HDC dc, int mode) {
  return std::exchange(dc->bk_mode, mode);
}
int GetBkMode(HDC dc) {
  return dc->bk_mode;
}
UINT SetTextAlign(HDC dc, UINT align) {
  return std::exchange(dc->text_align, align);
}

// Pushes a copy of the drawing state and returns the new depth, counted from 1, which RestoreDC
// accepts as a level. base_clip is not part of the saved state.
int SaveDC(HDC dc) {
  dc->saved.push_back(DC::Saved{dc->clip, dc->origin, dc->brush, dc->pen, dc->font, dc->bitmap,
                                dc->text_color, dc->bk_color, dc->bk_mode, dc->text_align,
                                dc->cur});
  return static_cast<int>(dc->saved.size());
}

bool RestoreDC(HDC dc, int saved) {
  if (dc->saved.empty())
    return false;
  // A positive number is an absolute level, a negative one counts back from the latest. With three
  // saved states, 2 gives index 1 and -1 gives index 2. Both 0 and -4 wrap around to a huge
  // unsigned index and are rejected by the next check.
  const std::size_t index = saved < 0 ? dc->saved.size() - static_cast<std::size_t>(-saved)
                                      : static_cast<std::size_t>(saved - 1);
  if (index >= dc->saved.size())
    return false;
  // Copied out first, because the resize destroys this entry along with those saved after it.
  const DC::Saved s = dc->saved[index];
  dc->saved.resize(index);
  dc->clip = s.clip;
  dc->origin = s.origin;
  dc->brush = s.brush;
  dc->pen = s.pen;
  dc->font = s.font;
  if (dc->memory && s.bitmap != nullptr && s.bitmap != dc->bitmap)
    SelectObject(dc, s.bitmap);
  dc->text_color = s.text_color;
  dc->bk_color = s.bk_color;
  dc->bk_mode = s.bk_mode;
  dc->text_align = s.text_align;
  dc->cur = s.cur;
  return true;
}

// Replaces the origin rather than adding to it. The clip is in device pixels and so stays where it
// is on the canvas.
bool SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
  if (old != nullptr)
    *old = POINT{dc->origin.x(), dc->origin.y()};
  dc->origin = QPoint(x, y);
  return true;
}

namespace {
// Turns the unrestricted state into the target's full rectangle, so that there is a real region to
// intersect with or subtract from.
QRegion CurrentClipOrAll(HDC dc) {
  if (!dc->clip.isEmpty())
    return dc->clip;
  return QRegion(dc->target->rect());
}

// An empty region would mean "no clipping"; one pixel off the canvas stands for "nothing
// visible" instead.
void SetClipOrNothing(HDC dc, const QRegion& region) {
  dc->clip = region.isEmpty() ? QRegion(QRect(-10, -10, 1, 1)) : region;
}
}  // namespace

// Narrows the current clip; it can never widen it. The result is 3 when the remaining region
// consists of several rectangles and 2 otherwise.
int IntersectClipRect(HDC dc, int l, int t, int r, int b) {
  SetClipOrNothing(dc, CurrentClipOrAll(dc) & QRegion(dc->ToDevice(RECT{l, t, r, b})));
  return dc->clip.rectCount() > 1 ? 3 : 2;
}

// Cuts a rectangle out of the current clip. On an unrestricted 100x50 canvas, excluding 0,0,10,50
// leaves columns 10 to 99.
int ExcludeClipRect(HDC dc, int l, int t, int r, int b) {
  SetClipOrNothing(dc, CurrentClipOrAll(dc) - QRegion(dc->ToDevice(RECT{l, t, r, b})));
  return 3;
}

// Replaces the current clip instead of narrowing it, but never reaches beyond a base_clip that is
// set. A null rectangle goes back to base_clip itself.
int SelectClipRect(HDC dc, const RECT* r) {
  if (r == nullptr) {
    dc->clip = dc->base_clip;
    return 2;
  }
  SetClipOrNothing(dc, dc->base_clip.isEmpty() ? QRegion(dc->ToDevice(*r))
                                               : (dc->base_clip & QRegion(dc->ToDevice(*r))));
  return 2;
}

int GetClipBox(HDC dc, RECT* r) {
  // The clip is moved back from device to logical coordinates. QRect::right() is the last column
  // inside, while RECT's right is one past it, hence left plus width below. A 20x20 clip at device
  // 10,10 with origin 10,10 gives 0,0,20,20.
  const QRect b = CurrentClipOrAll(dc).boundingRect().translated(-dc->origin);
  *r = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  return 2;
}

int GetDeviceCaps(HDC, int index) {
  // There may be no primary screen; both resolutions then fall back to 96.
  const QScreen* s = QGuiApplication::primaryScreen();
  switch (index) {
    case LOGPIXELSX:
      return s != nullptr ? static_cast<int>(std::lround(s->logicalDotsPerInchX())) : 96;
    case LOGPIXELSY:
      return s != nullptr ? static_cast<int>(std::lround(s->logicalDotsPerInchY())) : 96;
    case BITSPIXEL:
      return 32;
    default:
      return 0;
  }
}

int FillRect(HDC dc, const RECT* r, HBRUSH brush) {
  if (!Valid(dc) || r == nullptr || brush == nullptr || brush->null)
    return 0;
  // RECT's right and bottom edges are exclusive, so a plain subtraction gives the size: left 2 and
  // right 5 fill columns 2, 3 and 4.
  FillDevice(dc, QRect(r->left, r->top, r->right - r->left, r->bottom - r->top),
             ToQColor(brush->color));
  return 1;
}

void FillSolidRect(HDC dc, const RECT* r, COLORREF color) {
  if (!Valid(dc) || r == nullptr)
    return;
  FillDevice(dc, QRect(r->left, r->top, r->right - r->left, r->bottom - r->top), ToQColor(color));
}

// Draws a frame one pixel thick that lies wholly inside the rectangle. The brush supplies the
// colour; the selected pen plays no part.
int FrameRect(HDC dc, const RECT* r, HBRUSH brush) {
  if (!Valid(dc) || r == nullptr || brush == nullptr || brush->null)
    return 0;
  const QColor c = ToQColor(brush->color);
  const int w = r->right - r->left;
  const int h = r->bottom - r->top;
  if (w <= 0 || h <= 0)
    return 0;
  FillDevice(dc, QRect(r->left, r->top, w, 1), c);
  FillDevice(dc, QRect(r->left, r->bottom - 1, w, 1), c);
  FillDevice(dc, QRect(r->left, r->top, 1, h), c);
  FillDevice(dc, QRect(r->right - 1, r->top, 1, h), c);
  return 1;
}

bool Rectangle(HDC dc, int l, int t, int r, int b) {
  if (!Valid(dc))
    return false;
  const bool has_pen = dc->pen != nullptr && !dc->pen->IsNull();
  // A null pen counts as width 0, so the brush then covers the whole rectangle. With a pen, the
  // fill is inset by its width: for l=0, r=10 and width 2 it covers columns 2 to 7, and the frame
  // takes 0, 1, 8 and 9.
  const int pw = has_pen ? std::max(1, dc->pen->width) : 0;
  if (dc->brush != nullptr && !dc->brush->null) {
    FillDevice(dc, QRect(l + pw, t + pw, r - l - 2 * pw, b - t - 2 * pw),
               ToQColor(dc->brush->color));
  }
  if (has_pen) {
    if (dc->pen->IsDotted()) {
      // Each side leaves out its end pixel, which is where the next side starts, so the sides join
      // without drawing a corner twice. This route also moves the DC's current position, leaving
      // it at (l, t).
      MoveToEx(dc, l, t, nullptr);
      LineTo(dc, r - 1, t);
      LineTo(dc, r - 1, b - 1);
      LineTo(dc, l, b - 1);
      LineTo(dc, l, t);
    } else {
      const QColor c = ToQColor(dc->pen->color);
      // Nested one-pixel rings, each inset by one more than the last, keep a wide frame inside the
      // rectangle.
      for (int i = 0; i < pw; ++i) {
        FillDevice(dc, QRect(l + i, t + i, r - l - 2 * i, 1), c);
        FillDevice(dc, QRect(l + i, b - 1 - i, r - l - 2 * i, 1), c);
        FillDevice(dc, QRect(l + i, t + i, 1, b - t - 2 * i), c);
        FillDevice(dc, QRect(r - 1 - i, t + i, 1, b - t - 2 * i), c);
      }
    }
  }
  return true;
}

bool MoveToEx(HDC dc, int x, int y, POINT* old) {
  if (old != nullptr)
    *old = dc->cur;
  dc->cur = POINT{x, y};
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (!Valid(dc))
    return false;
  // The position moves on even when a null pen draws nothing, so a chain of LineTo calls keeps its
  // shape.
  DrawLine(dc, dc->cur.x, dc->cur.y, x, y);
  dc->cur = POINT{x, y};
  return true;
}

bool Polyline(HDC dc, const POINT* pts, int count) {
  if (!Valid(dc) || count < 2)
    return false;
  // Wide solid pens draw the points as one path, so that corners get proper mitred joins. Other
  // pens go segment by segment; as segments exclude their end, the last point itself is not drawn.
  // Neither way uses or moves the current position.
  if (dc->pen != nullptr && dc->pen->width > 1 && !dc->pen->IsDotted()) {
    Painter pt(dc);
    QPen qp(ToQColor(dc->pen->color));
    qp.setWidth(dc->pen->width);
    qp.setJoinStyle(Qt::MiterJoin);
    pt.p.setPen(qp);
    QPolygon poly;
    for (int i = 0; i < count; ++i)
      poly << QPoint(pts[i].x, pts[i].y);
    pt.p.drawPolyline(poly);
    dc->Changed(poly.boundingRect().adjusted(-3, -3, 3, 3).translated(dc->origin));
    return true;
  }
  for (int i = 1; i < count; ++i)
    DrawLine(dc, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
  return true;
}

bool DrawFocusRect(HDC dc, const RECT* r) {
  if (!Valid(dc) || r == nullptr)
    return false;
  // Dotted ring that inverts the pixels under it, as the desktop's focus rectangle does.
  Painter pt(dc);
  // XOR with white inverts a pixel, so drawing the same rectangle a second time restores what was
  // there.
  pt.p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const QColor c(255, 255, 255);
  const int w = r->right - r->left;
  const int h = r->bottom - r->top;
  for (int x = 0; x < w; x += 2) {
    pt.p.fillRect(QRect(r->left + x, r->top, 1, 1), c);
    pt.p.fillRect(QRect(r->left + x, r->bottom - 1, 1, 1), c);
  }
  // Starts at 2 and stops short of the last row because the loop above has done the corners; a
  // second XOR would undo them. For a height of 6 the side dots are at rows 2 and 4.
  for (int y = 2; y < h - 1; y += 2) {
    pt.p.fillRect(QRect(r->left, r->top + y, 1, 1), c);
    pt.p.fillRect(QRect(r->right - 1, r->top + y, 1, 1), c);
  }
  dc->Changed(dc->ToDevice(*r));
  return true;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF c) {
  FillDevice(dc, QRect(x, y, 1, 1), ToQColor(c));
  return c;
}

// Reads the target directly, so the origin is added by hand and the clip has no influence. Points
// outside the image give CLR_INVALID.
COLORREF GetPixel(HDC dc, int x, int y) {
  const QPoint p = QPoint(x, y) + dc->origin;
  if (!Valid(dc) || !dc->target->rect().contains(p))
    return CLR_INVALID;
  return FromQColor(QColor::fromRgb(dc->target->pixel(p)));
}

namespace {

// Applies the raster operation of a copy; colours of a 1-bit bitmap follow the desktop's rules
// (to 1 bit: source background colour gives white; from 1 bit: white gives the destination's
// background colour, black its text colour).
QImage ConvertForBlit(HDC dst, HDC src, QImage img) {
  // A DC counts as 1-bit only while it is drawing to its selected bitmap and that bitmap has a
  // depth of 1.
  const bool src_mono = src->bitmap != nullptr && src->memory && src->bitmap->bpp == 1 &&
                        src->target == &src->bitmap->image;
  const bool dst_mono = dst->bitmap != nullptr && dst->memory && dst->bitmap->bpp == 1 &&
                        dst->target == &dst->bitmap->image;
  // With 32-bit pixels the loops below can treat each row as an array of QRgb. If both sides are
  // 1-bit, or neither is, this conversion is all that happens.
  img = img.convertToFormat(QImage::Format_RGB32);
  if (dst_mono && !src_mono) {
    // The top byte is masked off here and in the loop, so that just red, green and blue decide a
    // match.
    const QRgb key = ToQColor(src->bk_color).rgb() & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        line[x] = (line[x] & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
      }
    }
  } else if (src_mono && !dst_mono) {
    const QRgb fg = ToQColor(dst->text_color).rgb();
    const QRgb bg = ToQColor(dst->bk_color).rgb();
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? bg : fg;
    }
  }
  return img;
}

// Common path of BitBlt and StretchBlt. Operations that need no source are finished in the first
// switch, so src may be null for them; the rest copy, convert and scale the source before
// combining it with the destination.
bool Blit(HDC dst, const QRect& to, HDC src, const QRect& from, DWORD rop) {
  if (!Valid(dst))
    return false;
  Painter pt(dst);
  switch (rop) {
    case BLACKNESS:
      pt.p.fillRect(to, Qt::black);
      dst->Changed(to.translated(dst->origin));
      return true;
    case WHITENESS:
      pt.p.fillRect(to, Qt::white);
      dst->Changed(to.translated(dst->origin));
      return true;
    case DSTINVERT:
      pt.p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      pt.p.fillRect(to, Qt::white);
      dst->Changed(to.translated(dst->origin));
      return true;
    case PATCOPY:
      // A null brush leaves the pixels alone, though the area is still reported and the call
      // succeeds.
      if (dst->brush != nullptr && !dst->brush->null)
        pt.p.fillRect(to, ToQColor(dst->brush->color));
      dst->Changed(to.translated(dst->origin));
      return true;
    default:
      break;
  }
  if (!Valid(src))
    return false;
  QImage img = ConvertForBlit(dst, src, SourceImage(src, from));
  // Nearest-neighbour scaling creates no blended colours, so black and white masks stay pure for
  // the bitwise modes below. It comes after the conversion, which looks for exact colours.
  if (img.size() != to.size())
    img = img.scaled(to.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  switch (rop) {
    // With AND, white source pixels keep the destination and black ones clear it; with OR, black
    // source pixels keep it. Running the two in turn with a mask and an image draws a shaped
    // picture.
    case SRCAND:
      pt.p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      break;
    case SRCINVERT:
      pt.p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
    case SRCPAINT:
      pt.p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
      break;
    // Operations not listed above are treated as a plain copy.
    default:
      pt.p.setCompositionMode(QPainter::CompositionMode_Source);
      break;
  }
  pt.p.drawImage(to.topLeft(), img);
  dst->Changed(to.translated(dst->origin));
  return true;
}

}  // namespace

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  return Blit(dst, QRect(x, y, w, h), src, QRect(sx, sy, w, h), rop);
}

bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop) {
  return Blit(dst, QRect(x, y, w, h), src, QRect(sx, sy, sw, sh), rop);
}

bool TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    COLORREF key) {
  if (!Valid(dst) || !Valid(src))
    return false;
  // ARGB32 is needed for the alpha channel, which carries the transparency set in the loop.
  QImage img = SourceImage(src, QRect(sx, sy, sw, sh)).convertToFormat(QImage::Format_ARGB32);
  const QRgb k = ToQColor(key).rgb() & 0xFFFFFF;
  for (int yy = 0; yy < img.height(); ++yy) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
    for (int xx = 0; xx < img.width(); ++xx) {
      // Matching pixels become fully transparent and vanish in the source-over drawing below. With
      // a key of RGB(255, 0, 255), k is 0xFF00FF and exactly that colour drops out; a near shade
      // stays.
      if ((line[xx] & 0xFFFFFF) == k)
        line[xx] = 0;
    }
  }
  if (img.size() != QSize(w, h))
    img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  Painter pt(dst);
  pt.p.drawImage(QPoint(x, y), img);
  dst->Changed(QRect(x, y, w, h).translated(dst->origin));
  return true;
}

bool DrawBitmap(HDC dst, int x, int y, HBITMAP bmp) {
  if (bmp == nullptr || !Valid(dst))
    return false;
  Painter pt(dst);
  // 32-bit bitmaps keep QPainter's default source-over mode, so their alpha blends with what is
  // there. Other depths overwrite the destination.
  if (bmp->bpp != 32)
    pt.p.setCompositionMode(QPainter::CompositionMode_Source);
  pt.p.drawImage(QPoint(x, y), bmp->image);
  dst->Changed(QRect(QPoint(x, y), bmp->image.size()).translated(dst->origin));
  return true;
}

bool DrawBitmapStretched(HDC dst, const RECT& d, HBITMAP bmp, const RECT& s) {
  if (bmp == nullptr || !Valid(dst))
    return false;
  const QRect to(d.left, d.top, d.right - d.left, d.bottom - d.top);
  QImage part = bmp->image.copy(QRect(s.left, s.top, s.right - s.left, s.bottom - s.top));
  if (to.isEmpty() || part.isNull())
    return false;
  part = part.scaled(to.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  Painter pt(dst);
  if (bmp->bpp != 32)
    pt.p.setCompositionMode(QPainter::CompositionMode_Source);
  pt.p.drawImage(to.topLeft(), part);
  dst->Changed(to.translated(dst->origin));
  return true;
}

// Selects the bitmap into a temporary memory DC because TransparentBlt reads from a DC. Deleting
// that DC frees just its own placeholder, so bmp remains the caller's.
bool DrawBitmapKeyed(HDC dst, int x, int y, HBITMAP bmp, COLORREF key) {
  if (bmp == nullptr)
    return false;
  HDC mem = CreateCompatibleDC(dst);
  HGDIOBJ old = SelectObject(mem, bmp);
  const SIZE s = bmp->Size();
  const bool ok = TransparentBlt(dst, x, y, s.cx, s.cy, mem, 0, 0, s.cx, s.cy, key);
  SelectObject(mem, old);
  DeleteDC(mem);
  return ok;
}

bool ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->images.size()) ||
      !Valid(dc)) {
    return false;
  }
  Painter pt(dc);
  pt.p.drawImage(QPoint(x, y), list->images[static_cast<std::size_t>(index)]);
  // The reported area uses the list's common cell size, not the size of the single image.
  dc->Changed(QRect(x, y, list->cx, list->cy).translated(dc->origin));
  return true;
}

namespace {

const QFont& DcFont(HDC dc) {
  static const QFont fallback;
  return dc->font != nullptr ? dc->font->qfont : fallback;
}

// Sum of the advances of a text's characters when they are all ASCII (no kerning), else -1.
int AsciiWidth(HDC dc, const QFontMetrics& fm, std::string_view s) {
  if (dc->font == nullptr)
    return -1;
  std::vector<int>& adv = dc->font->ascii_advances;
  // The table is built on first use and kept with the font, so fm must be the metrics of dc->font.
  // Entries outside 32 to 126 stay 0 and are never read, because the loop below gives up on such
  // bytes.
  if (adv.empty()) {
    adv.resize(128);
    for (int c = 32; c < 127; ++c)
      adv[static_cast<std::size_t>(c)] = fm.horizontalAdvance(QChar(c));
  }
  int sum = 0;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c >= 127)
      return -1;
    sum += adv[c];
  }
  return sum;
}

// DrawText's layout of a text, made once per font, flags and rectangle size.
const TextLayout& LayoutFor(HDC dc, const QFontMetrics& fm, std::string_view text, int w, int h,
                            UINT flags) {
  // Left-aligned lines are placed without their width: a text that plainly fits (its
  // characters' advances, with room to spare) need not be shaped to be measured.
  const bool width_unused = !(flags & (DT_CENTER | DT_RIGHT | DT_CALCRECT));
  // Run only when the cache has no entry for this request.
  auto make = [&] {
    // The last two texts measured: an elided line is measured again as it was tried
    // before the one that did not fit.
    std::pair<std::string, int> recent[2] = {{{}, -1}, {{}, -1}};
    auto measure = [&](std::string_view s) {
      if (width_unused) {
        // Rounding each character's advance and kerning move a text's width by well
        // under a third, so a sum far from the width settles which side it is on.
        const int bound = AsciiWidth(dc, fm, s);
        // With w=100, a sum of 80 gives 80 + 10 + 2 = 92 and surely fits; 160 gives 160 - 53 - 2 =
        // 105 and surely does not. A sum of 95 satisfies neither test and is measured exactly. The
        // returned sum is approximate, which is why this is limited to layouts that do not use the
        // width.
        if (bound >= 0 && (bound + bound / 8 + 2 <= w || bound - bound / 3 - 2 > w))
          return bound;
      }
      for (const auto& [known, width] : recent) {
        if (width >= 0 && known == s)
          return width;
      }
      // Shifts the newer entry back and drops the older one. A width of -1 marks a slot not filled
      // yet.
      recent[1] = std::move(recent[0]);
      recent[0] = {std::string(s),
                   fm.horizontalAdvance(QString::fromUtf8(s.data(), static_cast<int>(s.size())))};
      return recent[0].second;
    };
    auto estimate = [&](std::string_view s) { return AsciiWidth(dc, fm, s); };
    return LayoutText(text, w, h, flags, measure, fm.height(), estimate);
  };
  if (dc->font == nullptr) {
    // Without a font there is no cache to store into. The result lives in one slot per thread and
    // is overwritten by the next such call.
    static thread_local TextLayout once;
    once = make();
    return once;
  }
  auto& cache = dc->font->layouts;
  // Spaces separate the numbers and the text comes last, so two different requests cannot form the
  // same key, whatever the text contains.
  std::string key = std::to_string(flags) + ' ' + std::to_string(w) + ' ' + std::to_string(h) + ' ';
  key.append(text);
  if (const auto it = cache.find(key); it != cache.end())
    return it->second;
  // Bounds the memory per font by dropping all layouts at once. References returned earlier die
  // here, so a caller must finish with its layout before asking for another with the same font.
  if (cache.size() >= 4096)
    cache.clear();
  return cache.emplace(std::move(key), make()).first->second;
}

// x and y are the top left corner of the line, while QPainter::drawText wants the baseline, hence
// the added ascent. In OPAQUE mode the background is filled first, just as wide as the text.
void DrawTextLine(HDC dc, QPainter& p, const QFontMetrics& fm, int x, int y, const TextLine& line) {
  const QString s = QString::fromStdString(line.text);
  if (dc->bk_mode == OPAQUE) {
    p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ToQColor(dc->bk_color));
  }
  p.setPen(ToQColor(dc->text_color));
  p.drawText(QPoint(x, y + fm.ascent()), s);
  if (line.underline >= 0 && line.underline < static_cast<int>(line.text.size())) {
    const QString before =
        QString::fromStdString(line.text.substr(0, static_cast<std::size_t>(line.underline)));
    // underline is a byte index into UTF-8, so the character's continuation bytes (10xxxxxx) are
    // counted in. For é, stored as C3 A9, len becomes 2; taking one byte would cut the character
    // in half.
    std::size_t len = 1;
    while (line.underline + len < line.text.size() &&
           (static_cast<unsigned char>(line.text[line.underline + len]) & 0xC0) == 0x80) {
      ++len;
    }
    const QString ch =
        QString::fromStdString(line.text.substr(static_cast<std::size_t>(line.underline), len));
    const int ux = x + fm.horizontalAdvance(before);
    // The minimum of 1 keeps the underline below the baseline and at least one pixel in width and
    // thickness, even if the font's metrics round to 0.
    const int uy = y + fm.ascent() + std::max(1, fm.underlinePos());
    p.fillRect(QRect(ux, uy, std::max(1, fm.horizontalAdvance(ch)), std::max(1, fm.lineWidth())),
               ToQColor(dc->text_color));
  }
}

}  // namespace

int DrawText(HDC dc, std::string_view text, RECT* r, UINT flags) {
  if (dc == nullptr || r == nullptr)
    return 0;
  const QFontMetrics fm(DcFont(dc));
  const TextLayout& layout = LayoutFor(dc, fm, text, r->right - r->left, r->bottom - r->top, flags);
  // Measuring mode moves the right and bottom edges of r to fit the text and draws nothing. It
  // comes before the Valid check, so a DC without a target can still measure.
  if (flags & DT_CALCRECT) {
    r->right = r->left + layout.width;
    r->bottom = r->top + layout.height;
    return layout.height;
  }
  if (!Valid(dc))
    return layout.height;
  Painter pt(dc);
  // The painter is already translated, so r is used in logical coordinates. IntersectClip keeps
  // the DC's own clip in force; the default operation would replace it.
  if (!(flags & DT_NOCLIP))
    pt.p.setClipRect(QRect(r->left, r->top, r->right - r->left, r->bottom - r->top),
                     Qt::IntersectClip);
  pt.p.setFont(DcFont(dc));
  for (const TextLine& line : layout.lines) {
    DrawTextLine(dc, pt.p, fm, r->left + line.x, r->top + line.y, line);
  }
  dc->Changed(dc->ToDevice(*r).adjusted(-2, -2, 2, 2));
  return layout.height;
}

bool TextOut(HDC dc, int x, int y, std::string_view text) {
  if (!Valid(dc))
    return false;
  const QFontMetrics fm(DcFont(dc));
  const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  const int w = fm.horizontalAdvance(s);
  // TA_CENTER includes the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the wider value is
  // compared in full first. For x=100 and a width of 40, centred text starts at 80 and
  // right-aligned text at 60.
  if ((dc->text_align & TA_CENTER) == TA_CENTER) {
    x -= w / 2;
  } else if (dc->text_align & TA_RIGHT) {
    x -= w;
  }
  if ((dc->text_align & TA_BASELINE) == TA_BASELINE) {
    // DrawTextLine expects the top of the line, so y is moved up from the baseline here, or from
    // the bottom edge below.
    y -= fm.ascent();
  } else if (dc->text_align & TA_BOTTOM) {
    y -= fm.height();
  }
  Painter pt(dc);
  pt.p.setFont(DcFont(dc));
  TextLine line;
  line.text = std::string(text);
  DrawTextLine(dc, pt.p, fm, x, y, line);
  dc->Changed(QRect(x, y, w, fm.height()).translated(dc->origin).adjusted(-2, -2, 2, 2));
  return true;
}

// The height comes from the font alone, so an empty text has width 0 but a full line's height.
bool GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size) {
  if (dc == nullptr || size == nullptr)
    return false;
  const QFontMetrics fm(DcFont(dc));
  size->cx = fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  size->cy = fm.height();
  return true;
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  if (dc == nullptr || tm == nullptr)
    return false;
  const QFontMetrics fm(DcFont(dc));
  tm->tmHeight = fm.height();
  tm->tmAscent = fm.ascent();
  tm->tmDescent = fm.descent();
  // Internal leading is the part of the line height beyond the font's pixel size: height 16 with
  // pixel size 13 gives 3.
  tm->tmInternalLeading = fm.height() - DcFont(dc).pixelSize();
  tm->tmExternalLeading = fm.leading();
  tm->tmAveCharWidth = fm.averageCharWidth();
  tm->tmMaxCharWidth = fm.maxWidth();
  tm->tmWeight = DcFont(dc).weight();
  return true;
}

}  // namespace win
