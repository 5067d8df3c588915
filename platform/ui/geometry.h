// Rectangle and point helpers with the Windows names and rules: right and bottom edges are
// exclusive; an empty rectangle has no width or no height.
#pragma once

#include "win/types.h"

namespace win {

inline void SetRect(RECT* r, int l, int t, int rt, int b) {
  *r = RECT{l, t, rt, b};
}
inline void SetRectEmpty(RECT* r) {
  *r = RECT{};
}
// A rectangle whose edges have crossed counts as empty too, so shrinking one too far still gives a
// rectangle this test catches.
inline bool IsRectEmpty(const RECT* r) {
  return r->right <= r->left || r->bottom <= r->top;
}
inline void OffsetRect(RECT* r, int dx, int dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}
// Each edge moves by the full amount, so the width grows by twice dx. Negative values shrink: left
// 0, right 10 with dx -6 gives left 6, right 4, which IsRectEmpty reports as empty.
inline void InflateRect(RECT* r, int dx, int dy) {
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
}
inline bool PtInRect(const RECT* r, POINT p) {
  return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
bool IntersectRect(RECT* out, const RECT* a, const RECT* b);
bool UnionRect(RECT* out, const RECT* a, const RECT* b);
inline bool EqualRect(const RECT* a, const RECT* b) {
  return *a == *b;
}
inline void CopyRect(RECT* dst, const RECT* src) {
  *dst = *src;
}
inline RECT MakeRect(int x, int y, int w, int h) {
  return RECT{x, y, x + w, y + h};
}
inline RECT Deflated(RECT r, int dx, int dy) {
  InflateRect(&r, -dx, -dy);
  return r;
}
inline RECT Offset(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}
// Rounds to nearest, halves away from zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. The product
// is taken in 64 bits so that it can't overflow before the division.
inline int MulDiv(int a, int b, int c) {
  if (c == 0)
    return -1;
  const long long p = static_cast<long long>(a) * b;
  const long long half = (c > 0 ? c : -c) / 2;
  const long long q = p >= 0 ? (p + half) / c : (p - half) / c;
  return static_cast<int>(q);
}

}  // namespace win
