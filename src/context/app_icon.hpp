#pragma once
// The default window and tray icon, drawn in code so nothing is loaded from disk.
#include "fw/context.hpp"

namespace tembrio {

struct IconSize {
  int width = 0, height = 0;
  bool operator==(const IconSize&) const = default;
};

// The large-icon size the system reports; 32 in a direction where it reports zero or less.
IconSize large_icon_size(int reported_width, int reported_height);

// The program's icon as RGBA pixels, row by row.
fw::Icon draw_app_icon(IconSize size);

}  // namespace tembrio
