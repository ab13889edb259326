#pragma once
// What this machine and display offer for drawing with a graphics processor, read without loading GL.
#include "host_environment.hpp"

namespace fw::gtk {

// Needs the toolkit's display open.
GraphicsFacts probe_graphics();

}  // namespace fw::gtk
