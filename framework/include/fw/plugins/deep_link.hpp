#pragma once
// The deep-link plugin: the links in the configured schemes that started the program or reached it since,
// the "deep-link://new-url" event, and the "get_current" command. Its schemes come from the context's
// plugin settings under "deep-link".
#include <memory>
#include <string>
#include <vector>

#include "fw/app.hpp"

namespace fw::plugins {

inline constexpr const char* kNewUrlEvent = "deep-link://new-url";

std::unique_ptr<Plugin> deep_link();

// Hands a forwarded launch to the deep-link plugin's state, when the plugin is registered.
void handle_deep_link_launch(AppHandle& app, const std::vector<std::string>& arguments);

}  // namespace fw::plugins
