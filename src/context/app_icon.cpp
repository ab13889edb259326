/*
 * Paints a calendar icon at a given size from proportions of its width and height. Each pixel
 * centre is tested against nested shapes, from outline to day mark, and the innermost match sets
 * the colour.
 */
#include "src/context/app_icon.hpp"

#include <algorithm>
#include <cstdint>

#include "src/drawing/rounded_rect.hpp"

namespace tembrio {

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kBrand{0x0f, 0x76, 0x6e, 0xff};   // body
constexpr Rgba kHeader{0x0b, 0x4f, 0x4a, 0xff};  // top band
constexpr Rgba kPaper{0xff, 0xff, 0xff, 0xff};

}  // namespace

// Each side falls back to 32 on its own: 0 by 48 gives 32 by 48.
IconSize large_icon_size(int reported_width, int reported_height) {
  return {reported_width > 0 ? reported_width : 32, reported_height > 0 ? reported_height : 32};
}

fw::Icon draw_app_icon(IconSize size) {
  fw::Icon icon;
  // At least one pixel a side, so a negative size never reaches the buffer's length.
  icon.width = std::max(size.width, 1);
  icon.height = std::max(size.height, 1);
  icon.rgba.resize(static_cast<std::size_t>(icon.width) * icon.height * 4);
  const double w = icon.width, h = icon.height;
  const double radius = std::min(w, h) / 6.0;
  // A calendar sheet: a dark band on top, a white page below with a 3 x 2 grid of day marks.
  const double band = h * 0.32;
  const double margin = std::min(w, h) / 8.0;
  for (int py = 0; py < icon.height; ++py) {
    for (int px = 0; px < icon.width; ++px) {
      const double x = px + 0.5, y = py + 0.5;
      Rgba c = kClear;
      if (inside_rounded_rect(x, y, w, h, radius)) {
        c = y < band ? kHeader : kBrand;
        const bool on_page = x > margin && x < w - margin && y > band + margin * 0.5 && y < h - margin;
        if (on_page) {
          c = kPaper;
          // The page loses a margin at the bottom and half of one under the band, hence 1.5. At 48
          // x 48 the margin is 6 and a cell is 12 wide.
          const double cell_w = (w - 2 * margin) / 3.0, cell_h = (h - band - 1.5 * margin) / 2.0;
          const double fx = (x - margin) / cell_w, fy = (y - band - margin * 0.5) / cell_h;
          // on_page keeps fx and fy positive, so the cast rounds down and leaves the position
          // within the cell.
          const double ix = fx - static_cast<int>(fx), iy = fy - static_cast<int>(fy);
          if (ix > 0.3 && ix < 0.7 && iy > 0.3 && iy < 0.7) c = kBrand;
        }
      }
      auto* p = &icon.rgba[(static_cast<std::size_t>(py) * icon.width + px) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return icon;
}

}  // namespace tembrio
