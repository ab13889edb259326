#pragma once
// The autostart plugin: starting the program when the user logs in, as an XDG autostart entry
// ("$XDG_CONFIG_HOME/autostart/<identifier>.desktop"). Commands "is_enabled", "enable", "disable".
#include <memory>
#include <string>
#include <vector>

#include "fw/app.hpp"

namespace fw::plugins {

struct AutostartSettings {
  // Put after the program's path in the entry, so the program knows it was started at login.
  std::vector<std::string> args;
};

std::unique_ptr<Plugin> autostart(AutostartSettings settings = {});

}  // namespace fw::plugins
