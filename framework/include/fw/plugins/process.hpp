#pragma once
// The process plugin: "exit" with a code and "restart".
#include <memory>

#include "fw/app.hpp"

namespace fw::plugins {

std::unique_ptr<Plugin> process();

}  // namespace fw::plugins
