#include "plugins/placeholders.hpp"

namespace fw::plugins {

std::unique_ptr<Plugin> notification_placeholder() {
  return std::make_unique<PlaceholderPlugin>("notification");
}
std::unique_ptr<Plugin> updater_placeholder() { return std::make_unique<PlaceholderPlugin>("updater"); }
std::unique_ptr<Plugin> global_shortcut_placeholder() {
  return std::make_unique<PlaceholderPlugin>("global-shortcut");
}
std::unique_ptr<Plugin> autostart_placeholder() { return std::make_unique<PlaceholderPlugin>("autostart"); }

}  // namespace fw::plugins
