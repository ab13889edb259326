#pragma once
// Where the agenda pop-up opens: beside its anchor (the tray icon or the pointer), inside the work area
// of the anchor's monitor. All values in physical pixels.
#include <optional>

#include "fw/display.hpp"
#include "fw/tray.hpp"

namespace tembrio {

constexpr int kAgendaWidth = 340;  // logical pixels
constexpr int kAgendaHeight = 460;
constexpr int kAgendaMargin = 6;

struct WorkArea {
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
  double scale = 1;
};

// Centred horizontally on the anchor; below it when the anchor's middle is in the upper half of the
// work area, above it otherwise; kept a margin inside the work area (its top-left margin wins when the
// window does not fit).
fw::Position agenda_position(const fw::TrayRect& anchor, const WorkArea& area);

}  // namespace tembrio
