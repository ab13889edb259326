#pragma once
// The opener plugin: opens addresses with the desktop's default handler, never through a shell, and only
// when the caller's admission allows the address.
#include <memory>

#include "fw/app.hpp"

namespace fw::plugins {

struct OpenerSettings {
  // Adds the page script that sends clicked external links to "plugin:opener|open_url".
  bool open_clicked_links = true;
};

// The opener with the desktop's default handler; defined by the platform backend.
std::unique_ptr<Plugin> opener(OpenerSettings settings = {});

}  // namespace fw::plugins
