#pragma once
// A plugin that holds its slot in the plugin order until its real implementation lands. It has the real
// plugin's name (so its commands are "plugin:<name>|...") and takes no command.
#include <memory>
#include <string>

#include "fw/app.hpp"

namespace fw::plugins {

std::unique_ptr<Plugin> placeholder(std::string name);

}  // namespace fw::plugins
