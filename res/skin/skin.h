// The skin's pictures by resource number, drawn by code in the skin's colours (no files, no
// Qt). Each picture has the size, colour depth and cell layout the windows expect.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lorvane::res {

struct SkinImage {
  int id = 0;
  int width = 0;
  int height = 0;
  int bits = 24;                    // 24: opaque; 32: with alpha (icons)
  std::vector<std::uint32_t> argb;  // row-major, 0xAARRGGBB
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

// Null when no picture has that number.
std::optional<SkinImage> skin_image(int id);
// Every number the skin draws, ascending.
std::vector<int> skin_ids();

}  // namespace lorvane::res
