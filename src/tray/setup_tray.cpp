#include "src/tray/setup_tray.hpp"

#include <cstdlib>

namespace tembrio {

fw::Result<void> setup_tray(fw::AppHandle& app) {
  // Lets a GUI test see how a failed start is reported.
  if (const char* injected = std::getenv("TEMBRIO_TEST_FAIL_SETUP"); injected != nullptr && *injected != '\0')
    return fw::Error{injected};
  app.state().manage<TrayState>();
  return fw::ok();
}

}  // namespace tembrio
