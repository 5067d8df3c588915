// The drawing context: GDI-shaped state (selected pen, brush, font, colours, clipping,
// origin) over a QImage (a window's surface or a bitmap). Every operation paints with its own
// short-lived QPainter, so several contexts may draw on one picture.
#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/gdi.h"
#include "platform/ui/win_types.h"

namespace win {

class DC {
 public:
  // Draws on *target; logical (0,0) is device point origin; clip in device coordinates
  // (empty region: the whole target).
  DC(QImage* target, QPoint origin, QRegion clip);
  ~DC();
  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;

  QImage* target;
  QPoint origin;
  QRegion clip;
  QRegion base_clip;                            // the limit clipping can never leave
  std::function<void(const QRect&)> on_change;  // device rectangle that was drawn on
  HWND hwnd = nullptr;
  bool memory = false;

  HBRUSH brush;
  HPEN pen;
  HFONT font;
  HBITMAP bitmap = nullptr;       // memory contexts
  HBITMAP placeholder = nullptr;  // owned 1x1 bitmap of a new memory context
  COLORREF text_color;
  COLORREF bk_color;
  int bk_mode;
  UINT text_align = 0;
  POINT cur{};

  struct Saved {
    QRegion clip;
    QPoint origin;
    HBRUSH brush;
    HPEN pen;
    HFONT font;
    HBITMAP bitmap;
    COLORREF text_color;
    COLORREF bk_color;
    int bk_mode;
    UINT text_align;
    POINT cur;
  };
  std::vector<Saved> saved;

  // Device rectangle of a logical rectangle.
  QRect ToDevice(const RECT& r) const;
  void Changed(const QRect& device);
  QRegion EffectiveClip() const;
};

HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
// A context drawing on an image (for tests and off-screen pictures). Free with DeleteDC.
HDC CreateImageDC(QImage* image);
HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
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
