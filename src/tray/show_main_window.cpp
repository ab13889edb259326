/*
 * Brings the main window forward in three calls whose results are dropped, or does nothing without
 * one.
 */
#include "src/tray/show_main_window.hpp"

#include "src/context/window_labels.hpp"

namespace tembrio {

void show_main_window(fw::AppHandle& app) {
  fw::Window* main = app.get_window(kMainWindow);
  if (main == nullptr) return;
  (void)main->unminimize();
  (void)main->show();
  (void)main->set_focus();
}

}  // namespace tembrio
