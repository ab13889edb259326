#pragma once
// The slot in which the speech service reports how playback ended, shared by the speaking call and the
// service's notification thread, and the wait that polls it.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "fw/result.hpp"

namespace tembrio::speech {

struct Ended {};
struct Failed {
  std::string text;
};

class PlaybackOutcome {
 public:
  using Value = std::variant<std::monostate, Ended, Failed>;

  // A later report replaces an earlier one.
  void report_ended();
  void report_failed(std::string text);
  Value read() const;

 private:
  mutable std::mutex mutex_;
  Value value_;
};

struct PollTiming {
  std::chrono::milliseconds limit{60'000};
  std::chrono::milliseconds period{100};
};

// The clock and the sleep the wait uses; tests hand in a clock that the sleep moves on.
struct PollClock {
  std::function<std::chrono::steady_clock::time_point()> now;
  std::function<void(std::chrono::milliseconds)> sleep;
};
PollClock real_poll_clock();

// Polls until the outcome is set or `limit` has passed since the first look: ended and overrun both
// succeed (speech still playing after the limit lets the caller go on), failed gives its text.
fw::Result<void> wait_for_outcome(const PlaybackOutcome& outcome, const PollClock& clock,
                                  PollTiming timing = {});

}  // namespace tembrio::speech
