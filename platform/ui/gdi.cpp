// GDI-shaped drawing objects: brushes, pens, fonts, bitmaps and image lists by handle, the
// stock objects, and freeing them.
#include "platform/ui/gdi.h"

#include <cstring>
#include <map>

#include "platform/ui/detail/gdi_objects.h"
#include "win/constants.h"

namespace win {

const char* DefaultGuiFace() {
  return DesktopGuiFace();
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
    CopyBitmapBits(b, bits, w, h);
  }
  return b;
}

HGDIOBJ GetStockObject(int index) {
  // Stock objects live as long as the process; the table is never destroyed so that
  // they stay reachable to the end (no exit-time order, no leak reports).
  static auto& stock = *new std::map<int, GdiObject*>;
  // Repeated requests for an index return the same object, so callers may hold or compare the
  // handle.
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
      // The two signs take different paths in the Font constructor: 16 is a cell height, -11 a
      // font size.
      lf.lfHeight = index == SYSTEM_FONT ? 16 : -11;
      lf.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      // The zeroed LOGFONT and the size less one keep the name terminated even when it is cut.
      std::strncpy(lf.lfFaceName, DefaultGuiFace(), sizeof(lf.lfFaceName) - 1);
      o = new Font(lf);
      break;
    }
    default:
      return nullptr;
  }
  // This flag is what makes DeleteObject refuse the shared object.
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
  // The cast selects the HGDIOBJ overload; without it this function would call itself.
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
  // An index of another kind, such as a brush asked for as a font, gives null through the
  // dynamic_cast.
  return dynamic_cast<HFONT>(GetStockObject(index));
}

HBRUSH GetStockBrush(int index) {
  return dynamic_cast<HBRUSH>(GetStockObject(index));
}

HBITMAP LoadBitmap(int id) {
  return SkinBitmap(id);
}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  return new ImageList(cx, cy, flags);
}

bool ImageList_Destroy(HIMAGELIST list) {
  delete list;
  return list != nullptr;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  return AddToImageList(list, image, mask);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_color) {
  return AddMaskedToImageList(list, image, mask_color);
}

int ImageList_GetImageCount(HIMAGELIST list) {
  return list != nullptr ? static_cast<int>(list->images.size()) : 0;
}

}  // namespace win
