/*
 * Integer arithmetic that maps between scroll positions and pixels along a bar. LayoutBar comes
 * first; PartAt and PositionFromThumb then read its result, the latter with the same SCROLLINFO.
 * No state is kept, so a layout goes stale when the range, page or bar length changes.
 */
#include "platform/ui/scroll_bar_logic.h"

#include <algorithm>

#include "win/constants.h"

namespace win {

BarLayout LayoutBar(int length, const SCROLLINFO& si) {
  BarLayout b;
  b.length = std::max(0, length);
  // A short bar is shared by its arrows: length 20 gives two of 10, no track, and so a disabled
  // bar.
  b.arrow = std::min(17, b.length / 2);
  const int track = b.length - 2 * b.arrow;
  const int range = si.nMax - si.nMin + 1;
  const int page = static_cast<int>(si.nPage);
  b.enabled = range > 0 && page < range && track >= kMinThumb;
  if (!b.enabled)
    return b;
  b.thumb =
      std::max(kMinThumb, page > 0 ? static_cast<int>(static_cast<long long>(track) * page / range)
                                   : kMinThumb);
  // Page 0 counts as 1, so the last position is nMax. With length 134, range 0 to 99, page 20 and
  // position 40, track is 100, thumb 20, span 80 and offset 40.
  const int span = range - std::max(page, 1);
  const int pos = std::clamp(si.nPos - si.nMin, 0, std::max(0, span));
  b.offset = span > 0 ? static_cast<int>(static_cast<long long>(track - b.thumb) * pos / span) : 0;
  return b;
}

BarPart PartAt(const BarLayout& bar, int along) {
  if (along < 0 || along >= bar.length)
    return BarPart::kNone;
  if (along < bar.arrow)
    return BarPart::kFirstArrow;
  if (along >= bar.length - bar.arrow)
    return BarPart::kSecondArrow;
  // Tested after the arrows, which therefore answer on a disabled bar too.
  if (!bar.enabled)
    return BarPart::kNone;
  const int d = along - bar.arrow;
  if (d < bar.offset)
    return BarPart::kTrackBefore;
  if (d < bar.offset + bar.thumb)
    return BarPart::kThumb;
  return BarPart::kTrackAfter;
}

int PositionFromThumb(const BarLayout& bar, const SCROLLINFO& si, int offset) {
  const int track = bar.length - 2 * bar.arrow;
  const int range = si.nMax - si.nMin + 1;
  const int span = range - std::max(static_cast<int>(si.nPage), 1);
  const int room = track - bar.thumb;
  if (room <= 0 || span <= 0)
    return si.nMin;
  offset = std::clamp(offset, 0, room);
  // Adding room / 2 rounds to the nearest position: offset 37, span 10 and room 80 give 5.
  return si.nMin + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

void WindowBarRects(const RECT& client, DWORD style, int vbar_width, int hbar_height, RECT* vbar,
                    RECT* hbar, RECT* corner) {
  *vbar = *hbar = *corner = RECT{};
  const bool v = (style & WS_VSCROLL) != 0;
  const bool h = (style & WS_HSCROLL) != 0;
  if (v)
    *vbar = RECT{client.right, client.top, client.right + vbar_width, client.bottom};
  if (h)
    *hbar = RECT{client.left, client.bottom, client.right, client.bottom + hbar_height};
  if (v && h)
    *corner =
        RECT{client.right, client.bottom, client.right + vbar_width, client.bottom + hbar_height};
}

}  // namespace win
