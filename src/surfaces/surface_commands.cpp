// The pop-up pages' own commands: hide the agenda, and hand over to the main window.
#include "src/lib/commands/commands.hpp"
#include "src/surfaces/agenda_popup.hpp"
#include "src/tray/show_main_window.hpp"

namespace tembrio::commands {

fw::Result<fw::Json> agenda_hide(fw::AppHandle& app) {
  hide_agenda(app);
  return fw::Json(nullptr);
}

fw::Result<fw::Json> main_window_show(fw::AppHandle& app) {
  hide_agenda(app);
  show_main_window(app);
  return fw::Json(nullptr);
}

}  // namespace tembrio::commands
