/*
 * Derives a bar's thumb from its scroll state in whole pixels and answers what painting and mouse
 * handling ask about it. Offsets run along the bar, so one set of formulas serves both
 * orientations. ApplyScrollInfo stores a state and calls ComputeThumb; PartAt, LayoutBarParts and
 * the drag functions read the thumb fields left there, so ComputeThumb must run again after a
 * change to position, range, page or bar size.
 */
#include "ui/skin_ui/scroll_geometry.h"

#include <algorithm>

namespace skin_ui {

using win::POINT;
using win::RECT;

namespace {
constexpr int kArrow = DefFixParam::kArrowLength;
constexpr int kMinThumb = DefFixParam::kMinThumb;

// Distance of pt from the bar's start along the bar.
int Along(const ScrollProp& s, int orientation, POINT pt) {
  return orientation == kVertical ? pt.y - s.barOrigin.y : pt.x - s.barOrigin.x;
}

// A rectangle of the bar from offset `from` to `to` along it.
RECT Span(const ScrollProp& s, int orientation, int from, int to) {
  const RECT bar = BarRect(s);
  if (orientation == kVertical)
    return RECT{bar.left, bar.top + from, bar.right, bar.top + to};
  return RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}
}  // namespace

int SkinBarThickness(int system_metric, int dpi) {
  // Adding half the DPI before dividing rounds to the nearest pixel: 34 at 144 DPI gives 3336 /
  // 144, so 23.
  if (system_metric <= 16 || dpi <= 0)
    return 17;
  return (system_metric * 96 + dpi / 2) / dpi;
}

int BarLength(const ScrollProp& s, int orientation) {
  return orientation == kVertical ? s.barSize.cy : s.barSize.cx;
}

int ArrowLength(int bar_length) {
  return bar_length < 2 * kArrow ? bar_length / 2 : kArrow;
}

// A 136 pixel bar has a track of 100; with positions 0 to 99 and page 20 the thumb is 20 long, and
// position 40 puts it at offset 40.
void ComputeThumb(ScrollProp* s, int orientation) {
  const int track = BarLength(*s, orientation) - 2 * kArrow;
  const int range = ScrollRange(*s);
  if (track < kMinThumb) {
    s->thumbLength = 0;
    s->thumbOffset = 0;
  } else if (s->page < range) {
    s->thumbLength = track * s->page / range;
    if (s->thumbLength < kMinThumb) {
      s->thumbLength = kMinThumb;
      // A thumb raised to 16 has less way to travel, so the free track is spread over range - page
      // steps: track 100, range 1000, page 50 and position 475 from the minimum give 84 * 475 /
      // 950 = 42.
      s->thumbOffset = (track - kMinThumb) * (s->pos - s->min) / (range - s->page);
    } else {
      s->thumbOffset = track * (s->pos - s->min) / range;
    }
    // Truncation can leave a gap at the end: with track 100, range 30 and page 10, the last
    // position 20 gives offset 66 and a thumb of 33, so the offset is set to 67.
    if (s->pos == s->max - s->page + 1)
      s->thumbOffset = track - s->thumbLength;
  } else {
    s->thumbLength = track;
    s->thumbOffset = 0;
  }
}

bool PosFromThumb(const ScrollProp& s, int orientation, int* pos) {
  const int length = BarLength(s, orientation);
  const int track = length - 2 * kArrow;
  const int range = ScrollRange(s);
  if (range <= 0)
    return false;
  // Has to choose the same case as ComputeThumb, or a drag would use the wrong scale; offset 42
  // there leads back to 950 * 42 / 84 = 475.
  if (track * s.page / range < kMinThumb) {
    if (track <= kMinThumb)  // no room to move, or no thumb at all
      return false;
    *pos = (range - s.page) * s.thumbOffset / (track - kMinThumb) + s.min;
    return true;
  }
  if (length == 2 * kArrow)
    return false;
  *pos = range * s.thumbOffset / track + s.min;
  return true;
}

RECT BarRect(const ScrollProp& s) {
  return RECT{s.barOrigin.x, s.barOrigin.y, s.barOrigin.x + s.barSize.cx,
              s.barOrigin.y + s.barSize.cy};
}

RECT DragZone(const ScrollProp& s, int orientation) {
  RECT r = BarRect(s);
  const int dx = orientation == kVertical ? DefFixParam::kDragAcross : DefFixParam::kDragAlong;
  const int dy = orientation == kVertical ? DefFixParam::kDragAlong : DefFixParam::kDragAcross;
  r.left -= dx;
  r.right += dx;
  r.top -= dy;
  r.bottom += dy;
  return r;
}

namespace {
bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

int PartAt(const ScrollProp& s, int orientation, POINT pt) {
  if (!Inside(BarRect(s), pt))
    return Inside(DragZone(s, orientation), pt) ? kPartInDragZone : kPartOutside;
  const int length = BarLength(s, orientation);
  const int a = ArrowLength(length);
  // The first limit above d decides, so order matters: on a 136 pixel bar with a 20 pixel thumb at
  // offset 40, the thumb covers 58 to 77 and the second arrow starts at 118.
  const int d = Along(s, orientation, pt);
  if (d < a)
    return kPartFirstArrow;
  if (d < a + s.thumbOffset)
    return kPartTrackBefore;
  if (d < a + s.thumbOffset + s.thumbLength)
    return kPartThumb;
  if (d < length - a)
    return kPartTrackAfter;
  return kPartSecondArrow;
}

int SteppedPos(const ScrollProp& s, int part) {
  // The last position that still shows a full page. Track presses move by page - 1, so page 10
  // goes from 40 to 49 unless this limit is lower.
  const int top = s.max - s.page + 1;
  switch (part) {
    case kPartFirstArrow:
      return std::max(s.pos - s.line, s.min);
    case kPartSecondArrow:
      return std::min(s.pos + s.line, top);
    case kPartTrackBefore:
      return std::max(s.pos - s.page + 1, s.min);
    case kPartTrackAfter:
      return std::min(s.pos + s.page - 1, top);
    default:
      return s.pos;
  }
}

int DraggedThumbOffset(const ScrollProp& s, int orientation, POINT pt) {
  if (!Inside(DragZone(s, orientation), pt))
    return s.dragStartOffset;
  const int moved = Along(s, orientation, pt) - Along(s, orientation, s.mousePoint);
  // The thumb stops at the track's end: track 100 and thumb 20 cap an offset of 110 at 80. On
  // short bars the limit is negative, and std::clamp needs an upper bound not below the lower one.
  const int limit = BarLength(s, orientation) - 2 * kArrow - s.thumbLength;
  return std::clamp(s.dragStartOffset + moved, 0, std::max(0, limit));
}

void ApplyScrollInfo(ScrollProp* s, int orientation, const win::SCROLLINFO& si) {
  s->pos = si.nPos;
  s->min = si.nMin;
  s->max = si.nMax;
  s->page = static_cast<int>(si.nPage);
  const int range = ScrollRange(*s);
  // A page of 0 becomes the whole range, which also disables the bar below.
  if (s->page == 0)
    s->page = range;
  // The position is settled before ComputeThumb, which compares it with the last one to pin the
  // thumb: maximum 99, page 20 and position 95 give 80.
  if (s->pos < s->min || range < s->page)
    s->pos = s->min;
  else if (s->pos > s->max - s->page + 1)
    s->pos = s->max - s->page + 1;
  ComputeThumb(s, orientation);
  if (s->page >= range)
    s->flags |= kBarDisabled;
  else
    s->flags &= ~kBarDisabled;
}

BarParts LayoutBarParts(const ScrollProp& s, int orientation) {
  const int length = BarLength(s, orientation);
  const int a = ArrowLength(length);
  // Each part starts where the one before ends, so the five cover the bar without gaps; with no
  // thumb its rectangle is empty and trackAfter takes the whole track.
  const int thumb_start = a + s.thumbOffset;
  const int thumb_end = thumb_start + s.thumbLength;
  BarParts p;
  p.firstArrow = Span(s, orientation, 0, a);
  p.trackBefore = Span(s, orientation, a, thumb_start);
  p.thumb = Span(s, orientation, thumb_start, thumb_end);
  p.trackAfter = Span(s, orientation, thumb_end, length - a);
  p.secondArrow = Span(s, orientation, length - a, length);
  return p;
}

}  // namespace skin_ui
