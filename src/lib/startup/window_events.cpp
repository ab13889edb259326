#include "src/lib/startup/window_events.hpp"

#include "src/context/window_labels.hpp"
#include "src/surfaces/agenda_popup.hpp"

namespace tembrio {

void handle_window_event(fw::AppHandle& app, fw::Window& window, fw::WindowEvent& event) {
  if (event.kind() == fw::WindowEventKind::CloseRequested && window.label() == kMainWindow) {
    event.prevent_close();
    // The close stays prevented whatever happens next.
    (void)window.hide();
    (void)app.emit("main-window-hidden", nullptr);
    return;
  }
  if (event.kind() == fw::WindowEventKind::Unfocused && window.label() == kAgendaWindow)
    hide_agenda_on_blur(app);
}

}  // namespace tembrio
