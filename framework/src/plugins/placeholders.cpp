/*
 * Makes a plugin that has just the name it is given and overrides nothing else, for callers that
 * need a Plugin.
 */
#include "fw/plugins/placeholders.hpp"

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

std::unique_ptr<Plugin> placeholder(std::string name) {
  return std::make_unique<PlaceholderPlugin>(std::move(name));
}

}  // namespace fw::plugins
