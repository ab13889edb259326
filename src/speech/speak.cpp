#include "src/speech/speak.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "src/speech/voice_choice.hpp"

namespace tembrio::speech {

namespace {

// What the helper thread hands back to the waiting call; both own it, as the helper may outlive the call.
struct Setup {
  std::mutex mutex;
  std::condition_variable done_signal;
  std::shared_ptr<platform::SpeechSession> session;
  std::optional<fw::Result<void>> result;
  bool given_up = false;

  void finish(fw::Result<void> outcome) {
    std::lock_guard lock(mutex);
    result = std::move(outcome);
    done_signal.notify_all();
  }
};

fw::Result<void> start_speaking(platform::SpeechEngine& engine, Setup& setup, const std::string& text,
                                const std::string& language,
                                const std::shared_ptr<PlaybackOutcome>& outcome) {
  auto opened = engine.open();
  if (!opened) return opened.error();
  auto session = opened.value();
  {
    std::lock_guard lock(setup.mutex);
    setup.session = session;
    if (setup.given_up) return fw::Error{kServiceSilent};
  }
  // A voice list that cannot be read leaves the service's default voice.
  if (auto voices = session->voices()) {
    if (auto chosen = choose_voice(voices.value(), language)) {
      if (auto used = session->use_voice(voices.value()[*chosen]); !used) return used.error();
    }
  }
  return session->say(text, language, [outcome](std::optional<std::string> failure) {
    if (!failure) {
      outcome->report_ended();
    } else {
      outcome->report_failed(failure->empty() ? std::string(kPlaybackFailed) : std::move(*failure));
    }
  });
}

}  // namespace

fw::Result<void> speak(const std::shared_ptr<platform::SpeechEngine>& engine, const std::string& text,
                       const std::string& language, const PollClock& clock, SpeakTiming timing) {
  if (!is_language_tag(language)) return fw::Error{kBadLanguage};
  auto outcome = std::make_shared<PlaybackOutcome>();
  auto setup = std::make_shared<Setup>();
  // The helper owns what it touches: it may go on after this call has given up on it.
  std::thread([engine, setup, text, language, outcome] {
    setup->finish(start_speaking(*engine, *setup, text, language, outcome));
  }).detach();

  std::shared_ptr<platform::SpeechSession> session;
  {
    std::unique_lock lock(setup->mutex);
    if (!setup->done_signal.wait_for(lock, timing.setup_limit, [&] { return setup->result.has_value(); })) {
      setup->given_up = true;
      session = setup->session;
      lock.unlock();
      if (session) session->abandon();
      return fw::Error{kServiceSilent};
    }
    if (!setup->result->ok()) return setup->result->error();
    session = setup->session;
  }
  // The session stays open while the voice plays, so the service keeps reporting to us.
  return wait_for_outcome(*outcome, clock, timing.playback);
}

}  // namespace tembrio::speech
