// GDI-shaped drawing objects: brushes, pens, fonts, bitmaps and image lists, as opaque handles.
// Objects are created with the Create* functions and freed with DeleteObject (stock objects
// never are). What is behind a handle is the window layer's own (detail/gdi_objects.h).
#pragma once

#include "win/types.h"

namespace win {

HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HPEN ExtCreatePen(int style, int width, COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* lf);
bool GetObject(HFONT font, LOGFONT* out);
bool GetObject(HBITMAP bmp, SIZE* size_out);
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bits_per_pixel, const void* bits);
HGDIOBJ GetStockObject(int index);
// The stock objects of one kind (DEFAULT_GUI_FONT, SYSTEM_FONT ...; WHITE_BRUSH ...).
HFONT GetStockFont(int index);
HBRUSH GetStockBrush(int index);
bool DeleteObject(HGDIOBJ obj);
// The handles are opaque here: one overload per kind stands for the conversion to HGDIOBJ.
bool DeleteObject(HBRUSH obj);
bool DeleteObject(HPEN obj);
bool DeleteObject(HFONT obj);
bool DeleteObject(HBITMAP obj);
// A skin bitmap (or other resource bitmap) by number; null when there is none.
HBITMAP LoadBitmap(int id);

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
bool ImageList_Destroy(HIMAGELIST list);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_color);
int ImageList_GetImageCount(HIMAGELIST list);
bool ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

// The face of the platform's default interface font.
const char* DefaultGuiFace();

}  // namespace win
