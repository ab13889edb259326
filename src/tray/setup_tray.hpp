#pragma once
// The tray icon, its menu and their state.
#include <mutex>

#include "fw/app.hpp"

namespace tembrio {

struct TrayState {
  std::mutex mutex;
};

// Builds the tray and manages TrayState. An error fails the start.
fw::Result<void> setup_tray(fw::AppHandle& app);

}  // namespace tembrio
