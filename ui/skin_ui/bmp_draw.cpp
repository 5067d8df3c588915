#include "ui/skin_ui/bmp_draw.h"

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "win/constants.h"

namespace skin_ui {

using namespace win;

HBITMAP LoadBarBitmap(int id) {
  return LoadBitmap(id);
}

void FreeBarBitmap(HBITMAP bitmap) {
  if (bitmap != nullptr)
    DeleteObject(bitmap);
}

// Source rows are at rest, pressed, hot, from the top down. Pressed is tested first, so a part
// that is both shows as pressed.
int CellRow(const ScrollProp& s, int part) {
  if (s.pressedPart == part)
    return kCell;
  if (s.hotPart == part)
    return 2 * kCell;
  return 0;
}

int GripRow(const ScrollProp& s, int orientation) {
  // Grip cells of a vertical bar are only kGripThickness high, so the row offset is divided back
  // to an index of 0, 1 or 2 and scaled by the grip's own height.
  const int step = orientation == kVertical ? kGripThickness : kCell;
  return CellRow(s, kPartThumb) / kCell * step;
}

namespace {

bool Empty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// The cell centred in r.
void Centred(HDC dc, HDC mem, const RECT& r, int cx, int cy, int cw, int ch) {
  // A cell larger than r spills over both sides: one 16 wide in a width of 10 starts 3 pixels to
  // the left. The clipping in DrawScrollBar cuts what leaves the bar.
  BitBlt(dc, r.left + (r.Width() - cw) / 2, r.top + (r.Height() - ch) / 2, cw, ch, mem, cx, cy,
         SRCCOPY);
}

// The cell repeated across r, the last copy cut to fit.
void Tiled(HDC dc, HDC mem, const RECT& r, int cx, int cy) {
  for (int y = r.top; y < r.bottom; y += kCell) {
    for (int x = r.left; x < r.right; x += kCell) {
      BitBlt(dc, x, y, std::min<int>(kCell, r.right - x), std::min<int>(kCell, r.bottom - y), mem,
             cx, cy, SRCCOPY);
    }
  }
}

}  // namespace

void DrawScrollBar(HDC dc, const ScrollProp& s, int orientation, HBITMAP bitmap) {
  // Tested before the bitmap, so a disabled bar is filled even without one; an enabled bar without
  // a bitmap draws nothing.
  if (s.flags & kBarDisabled) {
    // No content: a flat area, so that no plain bar of the window layer shows through.
    const RECT bar = BarRect(s);
    FillSolidRect(dc, &bar, kDisabledBarColour);
    return;
  }
  if (bitmap == nullptr)
    return;
  const BarCells cells = orientation == kVertical ? kVerticalCells : kHorizontalCells;
  const BarParts p = LayoutBarParts(s, orientation);
  const RECT bar = BarRect(s);
  // The saved state lets RestoreDC undo the clipping below, so the caller's own clip region
  // survives.
  const int saved = SaveDC(dc);
  // A cell wider than the bar is cut at the bar's edge.
  IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);

  Centred(dc, mem, p.firstArrow, cells.first_arrow, CellRow(s, kPartFirstArrow), kCell, kCell);
  if (!Empty(p.trackBefore))
    Tiled(dc, mem, p.trackBefore, cells.track, 0);
  if (!Empty(p.thumb)) {
    Tiled(dc, mem, p.thumb, cells.thumb, CellRow(s, kPartThumb));
    const int gw = orientation == kVertical ? kCell : kGripThickness;
    const int gh = orientation == kVertical ? kGripThickness : kCell;
    // The grip is copied after the thumb's tiles, which would otherwise cover it.
    Centred(dc, mem, p.thumb, cells.grip, GripRow(s, orientation), gw, gh);
  }
  if (!Empty(p.trackAfter))
    Tiled(dc, mem, p.trackAfter, cells.track, 0);
  Centred(dc, mem, p.secondArrow, cells.second_arrow, CellRow(s, kPartSecondArrow), kCell, kCell);

  // A bitmap can be selected into only one context at a time, so it is released here for the next
  // draw.
  SelectObject(mem, old);
  DeleteDC(mem);
  RestoreDC(dc, saved);
}

}  // namespace skin_ui
