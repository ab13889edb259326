#include "fw/plugins/placeholders.hpp"

#include <string>

namespace fw::plugins {

namespace {

class PlaceholderPlugin : public Plugin {
 public:
  explicit PlaceholderPlugin(std::string name) : name_(std::move(name)) {}
  std::string name() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<Plugin> notification_placeholder() {
  return std::make_unique<PlaceholderPlugin>("notification");
}
std::unique_ptr<Plugin> updater_placeholder() { return std::make_unique<PlaceholderPlugin>("updater"); }
std::unique_ptr<Plugin> global_shortcut_placeholder() {
  return std::make_unique<PlaceholderPlugin>("global-shortcut");
}
std::unique_ptr<Plugin> autostart_placeholder() { return std::make_unique<PlaceholderPlugin>("autostart"); }

}  // namespace fw::plugins
