#pragma once
// The window-event rules: closing the main window keeps the program running in the background while the
// desktop shows its tray icon (and ends it otherwise), and the agenda pop-up goes away when it loses
// focus. Every other event keeps the framework's default.
#include "fw/app.hpp"

namespace tembrio {

void handle_window_event(fw::AppHandle& app, fw::Window& window, fw::WindowEvent& event);

}  // namespace tembrio
