// The drawing context's functions, GDI-shaped: selected objects, colours, clipping, origin,
// filling, lines, block copies of bitmaps and text. An HDC is an opaque handle here; the state
// behind it is the window layer's own (detail/dc_state.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/gdi.h"
#include "win/types.h"

namespace win {

HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
HGDIOBJ SelectObject(HDC dc, HBRUSH obj);
HGDIOBJ SelectObject(HDC dc, HPEN obj);
HGDIOBJ SelectObject(HDC dc, HFONT obj);
HGDIOBJ SelectObject(HDC dc, HBITMAP obj);
HGDIOBJ GetCurrentObject(HDC dc, int kind);  // 1 pen, 2 brush, 6 font, 7 bitmap

COLORREF SetTextColor(HDC dc, COLORREF c);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF c);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int saved);  // -1: the last saved state
bool SetViewportOrgEx(HDC dc, int x, int y, POINT* old);

int IntersectClipRect(HDC dc, int l, int t, int r, int b);
int ExcludeClipRect(HDC dc, int l, int t, int r, int b);
int SelectClipRect(HDC dc, const RECT* r);  // null: no clipping beyond the context's limit
int GetClipBox(HDC dc, RECT* r);
int GetDeviceCaps(HDC dc, int index);

int FillRect(HDC dc, const RECT* r, HBRUSH brush);
void FillSolidRect(HDC dc, const RECT* r, COLORREF color);
int FrameRect(HDC dc, const RECT* r, HBRUSH brush);  // 1-pixel ring inside r
bool Rectangle(HDC dc, int l, int t, int r, int b);  // pen ring, brush inside
bool MoveToEx(HDC dc, int x, int y, POINT* old);
bool LineTo(HDC dc, int x, int y);  // end point excluded
bool Polyline(HDC dc, const POINT* pts, int count);
bool DrawFocusRect(HDC dc, const RECT* r);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c);
COLORREF GetPixel(HDC dc, int x, int y);

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop);
// Copy that leaves the destination unchanged where the source has the key colour.
bool TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    COLORREF key);
// Draws a bitmap without selecting it into a context first (plain, stretched, keyed).
bool DrawBitmap(HDC dst, int x, int y, HBITMAP bmp);
bool DrawBitmapStretched(HDC dst, const RECT& dst_rect, HBITMAP bmp, const RECT& src_rect);
bool DrawBitmapKeyed(HDC dst, int x, int y, HBITMAP bmp, COLORREF key);

int DrawText(HDC dc, std::string_view text, RECT* r, UINT flags);
bool TextOut(HDC dc, int x, int y, std::string_view text);
bool GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size);
bool GetTextMetrics(HDC dc, TEXTMETRIC* tm);

}  // namespace win
