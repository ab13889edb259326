#pragma once
// The global shortcut that brings up the quick-open palette: Ctrl+Alt+Space from any application.
#include "fw/app.hpp"
#include "fw/plugins/global_shortcut.hpp"

namespace tembrio {

inline constexpr std::string_view kQuickOpenEvent = "quick-open-palette";

// The one combination the program registers.
fw::plugins::Shortcut quick_open_shortcut();

// Registers the combination with the global-shortcut plugin; fails when it is taken or cannot be grabbed.
fw::Result<void> register_quick_open_shortcut(fw::AppHandle& app);

// The plugin's handler. A press brings the main window forward (with the press's time, so the window
// manager gives it the focus) and asks its page to open the palette; a release does nothing. Only one
// shortcut is registered, so which one fired is not looked at.
void handle_global_shortcut(fw::AppHandle& app, const fw::plugins::Shortcut& shortcut,
                            const fw::plugins::ShortcutEvent& event);

}  // namespace tembrio
