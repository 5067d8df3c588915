/*
 * Paints smooth-edged shapes into a buffer of ARGB pixels. A curved or slanted shape supplies a
 * bounding box and an inside test; Cover turns the test into a coverage per pixel, and Blend lays
 * the colour over what is there. Rectangular fills and gradients go to Blend directly. Results
 * depend on drawing order, since later shapes cover earlier ones.
 */
#include "res/skin/canvas.h"

#include <algorithm>
#include <cmath>

namespace lorvane::res {

// Rounds halves away from zero: 10 to 20 at t = 0.25 is 12.5 and gives 13. t is not clamped, so it
// should stay within 0 to 1.
Rgb Mix(Rgb a, Rgb b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Canvas::Canvas(int w, int h, std::uint32_t fill_argb)
    : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), fill_argb) {}

// Pixels off the canvas are ignored, which lets Fill run past the edges.
void Canvas::Blend(int x, int y, Rgb c, double a) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0)
    return;
  std::uint32_t& p = px_[static_cast<std::size_t>(y * w_ + x)];
  const double da = ((p >> 24) & 0xFF) / 255.0;
  // Colours are stored unmultiplied, hence the division by the resulting alpha. White at 0.5 over
  // opaque black gives 127.5, stored as 128, with full alpha. Over an empty pixel it stays 255
  // with alpha 128, so soft edges do not darken.
  const double oa = a + da * (1 - a);
  auto ch = [&](int shift, int src) {
    const double d = (p >> shift) & 0xFF;
    const double v = oa > 0 ? (src * a + d * da * (1 - a)) / oa : 0;
    return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  const std::uint32_t r = ch(16, c.r);
  const std::uint32_t g = ch(8, c.g);
  const std::uint32_t b = ch(0, c.b);
  const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(oa * 255), 0L, 255L));
  p = (alpha << 24) | (r << 16) | (g << 8) | b;
}

void Canvas::Fill(int x, int y, int w, int h, Rgb c, double alpha) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx)
      Blend(xx, yy, c, alpha);
  }
}

void Canvas::FillTransparent(int x, int y, int w, int h) {
  for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy) {
    for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) {
      // Written directly because Blend returns early at alpha 0 and could not erase; the loops
      // therefore do their own clipping.
      px_[static_cast<std::size_t>(yy * w_ + xx)] = 0;
    }
  }
}

void Canvas::VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
  for (int yy = 0; yy < h; ++yy) {
    // Dividing by h - 1 makes the last row exactly the bottom colour: five rows use 0, 0.25, 0.5,
    // 0.75 and 1. A single row takes the top colour.
    const double t = h > 1 ? static_cast<double>(yy) / (h - 1) : 0.0;
    Fill(x, y + yy, w, 1, Mix(top, bottom, t));
  }
}

// Samples each pixel at 16 points, offset 0.125 to 0.875 from its corner; 8 hits at alpha 1 blend
// at 0.5. x1 and y1 are exclusive, and nothing outside the box is tested, so a box that is too
// tight cuts the shape off.
void Canvas::Cover(int x0, int y0, int x1, int y1,
                   const std::function<bool(double, double)>& inside, Rgb c, double alpha) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(w_, x1);
  y1 = std::min(h_, y1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0))
            ++hits;
        }
      }
      if (hits > 0)
        Blend(x, y, c, alpha * hits / 16.0);
    }
  }
}

void Canvas::Disc(double cx, double cy, double r, Rgb c, double alpha) {
  // The spare pixels allow for truncation and the exclusive end: centre 10 with radius 3 tests
  // columns 6 to 14.
  Cover(
      static_cast<int>(cx - r - 1), static_cast<int>(cy - r - 1), static_cast<int>(cx + r + 2),
      static_cast<int>(cy + r + 2),
      [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c,
      alpha);
}

void Canvas::Ring(double cx, double cy, double r_out, double r_in, Rgb c, double alpha) {
  Cover(
      static_cast<int>(cx - r_out - 1), static_cast<int>(cy - r_out - 1),
      static_cast<int>(cx + r_out + 2), static_cast<int>(cy + r_out + 2),
      [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r_out * r_out && d >= r_in * r_in;
      },
      c, alpha);
}

namespace {
bool InRoundRect(double px, double py, double x, double y, double w, double h, double r) {
  if (px < x || py < y || px > x + w || py > y + h)
    return false;
  // Clamping finds the nearest point of the rectangle inset by r; away from the corners the
  // distance is then at most r. In a 20 x 10 box at the origin with r = 3, (1,1) is at squared
  // distance 8 and inside, (0.5,0.5) at 12.5 and outside. r must not exceed half of either side,
  // or the clamp limits cross.
  const double cx = std::clamp(px, x + r, x + w - r);
  const double cy = std::clamp(py, y + r, y + h - r);
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}
}  // namespace

void Canvas::RoundRect(double x, double y, double w, double h, double radius, Rgb c, double alpha) {
  Cover(
      static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 2,
      static_cast<int>(y + h) + 2,
      [=](double px, double py) { return InRoundRect(px, py, x, y, w, h, radius); }, c, alpha);
}

void Canvas::RoundFrame(double x, double y, double w, double h, double radius, double width,
                        Rgb c) {
  Cover(
      static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 2,
      static_cast<int>(y + h) + 2,
      [=](double px, double py) {
        // Inside the outer shape but not the inner one. Taking the width off the radius keeps the
        // stroke even round the corners: radius 6 and width 2 leave 4.
        return InRoundRect(px, py, x, y, w, h, radius) &&
               !InRoundRect(px, py, x + width, y + width, w - 2 * width, h - 2 * width,
                            std::max(0.0, radius - width));
      },
      c);
}

void Canvas::Line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha) {
  const double half = width / 2;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double len2 = dx * dx + dy * dy;
  Cover(
      static_cast<int>(std::min(x0, x1) - half - 1), static_cast<int>(std::min(y0, y1) - half - 1),
      static_cast<int>(std::max(x0, x1) + half + 2), static_cast<int>(std::max(y0, y1) + half + 2),
      [=](double px, double py) {
        // Position of the nearest point along the segment. The clamp below gives the line round
        // ends, and a zero-length line becomes a dot.
        double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double qx = x0 + t * dx - px;
        const double qy = y0 + t * dy - py;
        return qx * qx + qy * qy <= half * half;
      },
      c, alpha);
}

void Canvas::Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c) {
  auto edge = [](double x0, double y0, double x1, double y1, double px, double py) {
    return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
  };
  Cover(
      static_cast<int>(std::min({ax, bx, cx})) - 1, static_cast<int>(std::min({ay, by, cy})) - 1,
      static_cast<int>(std::max({ax, bx, cx})) + 2, static_cast<int>(std::max({ay, by, cy})) + 2,
      [=](double px, double py) {
        // Each value's sign tells the side of one edge. Accepting all positive or all negative
        // lets the corners be given in either direction.
        const double e0 = edge(ax, ay, bx, by, px, py);
        const double e1 = edge(bx, by, cx, cy, px, py);
        const double e2 = edge(cx, cy, ax, ay, px, py);
        return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
      },
      c);
}

}  // namespace lorvane::res
