#pragma once
// The clipboard plugin: reading the clipboard's text. Writing is not offered to pages.
#include <memory>

#include "fw/app.hpp"

namespace fw::plugins {

std::unique_ptr<Plugin> clipboard();

}  // namespace fw::plugins
