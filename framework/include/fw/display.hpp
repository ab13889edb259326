#pragma once
// Monitors and the pointer, in physical (device) pixels of the virtual screen.
#include <string>

#include "fw/window.hpp"

namespace fw {

struct Point {
  double x = 0, y = 0;
};

struct Monitor {
  Position position;  // the whole monitor
  Size size;
  Position work_position;  // the monitor minus panels and taskbars
  Size work_size;
  double scale_factor = 1;  // physical pixels per logical pixel
  std::string name{};       // the output's model name; empty when the system gives none
};

}  // namespace fw
