#pragma once
// State of the agenda pop-up shared by the tray and the window-event handler.
#include <chrono>
#include <mutex>
#include <optional>

namespace tembrio {

struct SurfaceState {
  using Clock = std::chrono::steady_clock;

  std::mutex mutex;
  std::optional<Clock::time_point> agenda_hidden_at;  // last hide on focus loss
  // Monotonic, so a change of the wall clock never opens or blocks the pop-up; tests put their own here.
  Clock::time_point (*now)() = &Clock::now;
};

}  // namespace tembrio
