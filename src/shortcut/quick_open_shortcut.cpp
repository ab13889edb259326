/*
 * Ties one key combination to the main window: a press raises the window first, then sends its
 * page the event that opens the palette.
 */
#include "src/shortcut/quick_open_shortcut.hpp"

#include "src/context/window_labels.hpp"
#include "src/tray/show_main_window.hpp"

namespace tembrio {

fw::plugins::Shortcut quick_open_shortcut() {
  return fw::plugins::Shortcut{.control = true, .alt = true, .key = "space"};
}

fw::Result<void> register_quick_open_shortcut(fw::AppHandle& app) {
  return fw::plugins::register_global_shortcut(app, quick_open_shortcut());
}

void handle_global_shortcut(fw::AppHandle& app, const fw::plugins::Shortcut& /*shortcut*/,
                            const fw::plugins::ShortcutEvent& event) {
  if (event.state != fw::plugins::ShortcutState::Pressed) return;
  // Must come before show_main_window, so that the press's time is already known when the window
  // is presented.
  app.present_with_event_time(event.time);
  show_main_window(app);
  // Nobody signed in means no listener; the window still came forward.
  (void)app.emit_to(kMainWindow, kQuickOpenEvent, nullptr);
}

}  // namespace tembrio
