#pragma once
// Plugins that hold their slot in the plugin order until their real implementation lands. Each has its
// real name (so its commands are "plugin:<name>|...") and takes no command.
#include <memory>

#include "fw/app.hpp"

namespace fw::plugins {

std::unique_ptr<Plugin> notification_placeholder();
std::unique_ptr<Plugin> updater_placeholder();
std::unique_ptr<Plugin> global_shortcut_placeholder();
std::unique_ptr<Plugin> autostart_placeholder();

}  // namespace fw::plugins
