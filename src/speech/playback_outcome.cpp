/*
 * Keeps the playback result under a mutex and polls it through a replaceable clock. Readers get a
 * copy, so the waiting loop never sleeps while holding the lock the reporting thread needs.
 */
#include "src/speech/playback_outcome.hpp"

#include <thread>
#include <utility>

namespace tembrio::speech {

void PlaybackOutcome::report_ended() {
  std::lock_guard lock(mutex_);
  value_ = Ended{};
}

void PlaybackOutcome::report_failed(std::string text) {
  std::lock_guard lock(mutex_);
  value_ = Failed{std::move(text)};
}

PlaybackOutcome::Value PlaybackOutcome::read() const {
  std::lock_guard lock(mutex_);
  return value_;
}

PollClock real_poll_clock() {
  return {[] { return std::chrono::steady_clock::now(); },
          [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }};
}

fw::Result<void> wait_for_outcome(const PlaybackOutcome& outcome, const PollClock& clock, PollTiming timing) {
  const auto start = clock.now();
  // With a limit of 250 ms and a period of 100 ms, it looks at about 0, 100 and 200 ms, then
  // succeeds at 300.
  while (clock.now() - start < timing.limit) {
    const auto value = outcome.read();
    if (std::holds_alternative<Ended>(value)) return fw::ok();
    if (const auto* failed = std::get_if<Failed>(&value)) return fw::Error{failed->text};
    clock.sleep(timing.period);
  }
  return fw::ok();
}

}  // namespace tembrio::speech
