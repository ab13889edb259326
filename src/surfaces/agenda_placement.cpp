/*
 * Computes the pop-up's top-left corner in doubles, from logical sizes multiplied by the monitor's
 * scale, and rounds only at the end.
 */
#include "src/surfaces/agenda_placement.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tembrio {

namespace {

// Half away from zero, then saturated to the 32-bit range (NaN becomes 0).
int to_pixel(double value) {
  const double rounded = std::round(value);
  if (std::isnan(rounded)) return 0;
  // Saturate before the cast: converting an out-of-range double to int is undefined.
  if (rounded <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(rounded);
}

}  // namespace

fw::Position agenda_position(const fw::TrayRect& anchor, const WorkArea& area) {
  const double s = area.scale;
  const double m = kAgendaMargin * s, w = kAgendaWidth * s, h = kAgendaHeight * s;
  const double left = area.x, top = area.y;
  const double width = area.width, height = area.height;

  const double min_x = left + m;
  // std::clamp needs a low bound not above the high one, so a window too wide for the area
  // collapses the range to min_x.
  const double max_x = std::max(min_x, left + width - w - m);
  // Area 0 to 1920 at scale 1, icon 24 wide at 1800: 1812 - 170 = 1642, held back to 1920 - 340 -
  // 6 = 1574.
  const double x = std::clamp(anchor.x + anchor.width / 2 - w / 2, min_x, max_x);

  const double min_y = top + m;
  const double max_y = std::max(min_y, top + height - h - m);
  const bool anchor_in_upper_half = anchor.y + anchor.height / 2 < top + height / 2;
  const double y0 = anchor_in_upper_half ? anchor.y + anchor.height + m : anchor.y - h - m;
  const double y = std::clamp(y0, min_y, max_y);

  return {to_pixel(x), to_pixel(y)};
}

}  // namespace tembrio
