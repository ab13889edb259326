#pragma once
// State of the agenda pop-up shared by the tray and the window-event handler.
#include <chrono>
#include <mutex>
#include <optional>

namespace tembrio {

struct SurfaceState {
  std::mutex mutex;
  std::optional<std::chrono::steady_clock::time_point> agenda_hidden_at;  // last hide on focus loss
};

}  // namespace tembrio
