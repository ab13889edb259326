// The surfaces' commands: hide the agenda, hand over to the main window, keep the widget windows.
#include <future>
#include <memory>

#include "src/lib/commands/commands.hpp"
#include "src/surfaces/agenda_popup.hpp"
#include "src/surfaces/widget_windows.hpp"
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

fw::Result<fw::Json> widgets_sync(fw::AppHandle& app, const std::vector<WidgetWindow>& widgets) {
  // The whole sync is one main-thread job, so two syncs never interleave: between a label check and the
  // window it creates, no other sync can make the same window.
  auto done = std::make_shared<std::promise<fw::Result<void>>>();
  auto synced = done->get_future();
  app.run_on_main_thread([&app, done, widgets] { done->set_value(sync_widget_windows(app, widgets)); });
  // A job dropped at shutdown breaks the promise; the runtime answers that as a failed task.
  auto result = synced.get();
  if (!result) return result.error();
  return fw::Json(nullptr);
}

}  // namespace tembrio::commands
