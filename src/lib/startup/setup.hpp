#pragma once
// The setup routine: finishes the start once the loop is ready and the configured windows exist.
#include <string>
#include <vector>

#include "fw/app.hpp"

namespace tembrio {

fw::Result<void> setup_app(fw::AppHandle& app);

// True when one argument (the program path included) is exactly "--autostart": the program then starts
// in the background without showing a window.
bool started_by_autostart(const std::vector<std::string>& args);

}  // namespace tembrio
