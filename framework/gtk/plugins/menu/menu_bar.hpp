#pragma once
// The menu plugin on GTK: a page's application menu becomes a menu bar at the top of its window, above
// the web view.
#include <memory>

#include "fw/app.hpp"

namespace fw::plugins {

std::unique_ptr<Plugin> menu_plugin();

}  // namespace fw::plugins
