// Draws one skinned scroll bar from its skin bitmap: vertical bars from bitmap 182 (90 x 72),
// horizontal ones from 181 (82 x 72). Cells are 18 x 18; rows: normal 0, pressed 18, hot 36.
#pragma once

#include "win/types.h"
#include "res/skin/palette.h"
#include "ui/skin_ui/scroll_geometry.h"

namespace skin_ui {

// Cell columns of a bar bitmap.
struct BarCells {
  int first_arrow;
  int second_arrow;
  int grip;  // 18 x 10 (vertical) or 10 x 18 (horizontal)
  int track;
  int thumb;
};
inline constexpr BarCells kVerticalCells{0, 18, 36, 54, 72};
inline constexpr BarCells kHorizontalCells{0, 18, 36, 46, 64};
inline constexpr int kCell = 18;
inline constexpr int kGripThickness = 10;
// A disabled bar (page >= range) shows no arrows, track or thumb: only this flat colour.
inline constexpr win::COLORREF kDisabledBarColour = lorvane::palette::kPanel;

// Row of a look: pressed when it is the pressed part, hot when it is the hot part.
int CellRow(const ScrollProp& s, int part);
// Row of the grip cell in that look (the vertical grip's rows are 10 apart).
int GripRow(const ScrollProp& s, int orientation);

// Paints the bar on dc in window coordinates with the bitmap's cells.
void DrawScrollBar(win::HDC dc, const ScrollProp& s, int orientation, win::HBITMAP bitmap);

template <int Orientation, int BitmapId>
class BmpDraw {
 public:
  static constexpr int kBitmapId = BitmapId;
  BmpDraw() = default;
  ~BmpDraw() { Free(); }
  BmpDraw(const BmpDraw&) = delete;
  BmpDraw& operator=(const BmpDraw&) = delete;

  void Draw(win::HDC dc, const ScrollProp& s) { DrawScrollBar(dc, s, Orientation, Bitmap()); }

 private:
  win::HBITMAP Bitmap();
  void Free();
  win::HBITMAP bitmap_ = nullptr;
};

// Bitmap loading lives in bmp_draw.cpp so this header needs no drawing objects.
win::HBITMAP LoadBarBitmap(int id);
void FreeBarBitmap(win::HBITMAP bitmap);

template <int Orientation, int BitmapId>
win::HBITMAP BmpDraw<Orientation, BitmapId>::Bitmap() {
  if (bitmap_ == nullptr)
    bitmap_ = LoadBarBitmap(BitmapId);
  return bitmap_;
}

template <int Orientation, int BitmapId>
void BmpDraw<Orientation, BitmapId>::Free() {
  FreeBarBitmap(bitmap_);
  bitmap_ = nullptr;
}

}  // namespace skin_ui
