#pragma once
// The host's one way to bring the main window to the front.
#include "fw/app.hpp"

namespace tembrio {

// Restores "main" from minimised, shows and focuses it; each step runs even when the one before failed.
// Nothing when there is no main window.
void show_main_window(fw::AppHandle& app);

}  // namespace tembrio
