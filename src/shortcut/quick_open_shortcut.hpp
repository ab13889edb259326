#pragma once
// The global shortcut that brings up the quick-open palette.
#include "fw/app.hpp"

namespace tembrio {

fw::Result<void> register_quick_open_shortcut(fw::AppHandle& app);

}  // namespace tembrio
