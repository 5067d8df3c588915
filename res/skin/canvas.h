// A small anti-aliased rasteriser for the skin's pictures: shapes are sampled 4 × 4 times per
// pixel and blended over what is there.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace lorvane::res {

struct Rgb {
  int r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t);

class Canvas {
 public:
  Canvas(int w, int h, std::uint32_t fill_argb);
  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<std::uint32_t>& pixels() const { return px_; }

  void Fill(int x, int y, int w, int h, Rgb c, double alpha = 1.0);
  void FillTransparent(int x, int y, int w, int h);
  void VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
  // Covers every pixel where inside(fx, fy) holds, fx/fy in pixel units (pixel centres at .5).
  void Cover(int x0, int y0, int x1, int y1, const std::function<bool(double, double)>& inside,
             Rgb c, double alpha = 1.0);
  void Disc(double cx, double cy, double r, Rgb c, double alpha = 1.0);
  void Ring(double cx, double cy, double r_out, double r_in, Rgb c, double alpha = 1.0);
  void RoundRect(double x, double y, double w, double h, double radius, Rgb c, double alpha = 1.0);
  void RoundFrame(double x, double y, double w, double h, double radius, double width, Rgb c);
  void Line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1.0);
  void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c);
  std::uint32_t Get(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }

 private:
  void Blend(int x, int y, Rgb c, double a);
  int w_;
  int h_;
  std::vector<std::uint32_t> px_;
};

}  // namespace lorvane::res
