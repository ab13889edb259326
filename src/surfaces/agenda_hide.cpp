/*
 * Hides the agenda window if it exists and is visible, ignoring a failed hide.
 */
#include "src/surfaces/agenda_hide.hpp"

#include "src/context/window_labels.hpp"

namespace tembrio {

void hide_agenda_on_blur(fw::AppHandle& app) {
  fw::Window* agenda = app.get_window(kAgendaWindow);
  if (agenda != nullptr && agenda->is_visible()) (void)agenda->hide();
}

}  // namespace tembrio
