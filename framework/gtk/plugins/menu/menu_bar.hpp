#pragma once
// The menu plugin on GTK: a page's application menu becomes a menu bar at the top of its window, above
// the web view.
#include <memory>

#include "fw/app.hpp"
#include "host_window.hpp"

namespace fw::plugins {

std::unique_ptr<Plugin> menu_plugin();

// Puts a new window's web view in the box that a menu bar can later join, while the window is being
// made. Moving a web view once its page runs takes it out of its window for a moment, which an
// automation session starting at that time does not survive.
void make_room_for_menu_bar(gtk::HostWindow& window);

}  // namespace fw::plugins
