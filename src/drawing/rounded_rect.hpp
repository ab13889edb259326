#pragma once
// The rounded-corner test the drawn icons share.
#include <algorithm>

namespace tembrio {

// True when the point (x, y) lies in the w x h rectangle at the origin whose corners are rounded with
// radius r: the point's distance to the rectangle shrunk by r on every side is at most r.
inline bool inside_rounded_rect(double x, double y, double w, double h, double r) {
  const double dx = x - std::clamp(x, r, w - r);
  const double dy = y - std::clamp(y, r, h - r);
  return dx * dx + dy * dy <= r * r;
}

}  // namespace tembrio
