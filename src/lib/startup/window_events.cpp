#include "src/lib/startup/window_events.hpp"

#include "src/context/window_labels.hpp"
#include "src/surfaces/agenda_popup.hpp"
#include "src/tray/setup_tray.hpp"

namespace tembrio {

void handle_window_event(fw::AppHandle& app, fw::Window& window, fw::WindowEvent& event) {
  if (event.kind() == fw::WindowEventKind::CloseRequested && window.label() == kMainWindow) {
    event.prevent_close();
    // With no tray icon on the desktop a hidden window could not come back: the close quits, as the
    // tray's quit item does.
    if (!tray_is_shown(app)) {
      app.exit(0);
      return;
    }
    // The close stays prevented whatever happens next.
    (void)window.hide();
    (void)app.emit("main-window-hidden", nullptr);
    return;
  }
  if (event.kind() == fw::WindowEventKind::Unfocused && window.label() == kAgendaWindow)
    hide_agenda_on_blur(app);
}

}  // namespace tembrio
