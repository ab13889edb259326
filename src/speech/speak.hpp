#pragma once
// Saying one text aloud through the speech service and waiting for its end: the voice chosen by language,
// the service's steps bounded so a hung service cannot hold the caller, then the playback polled until it
// ends, fails or has run for the playback limit.
#include <chrono>
#include <memory>
#include <string>

#include "fw/result.hpp"
#include "src/platform/speech_engine.hpp"
#include "src/speech/playback_outcome.hpp"

namespace tembrio::speech {

inline constexpr const char* kPlaybackFailed = "The speech service could not play the voice.";
inline constexpr const char* kServiceSilent = "The speech service did not answer.";
inline constexpr const char* kBadLanguage = "The speech language must be a language tag such as en-US.";

struct SpeakTiming {
  // Connecting, listing the voices, choosing one and handing over the text, together.
  std::chrono::milliseconds setup_limit{10'000};
  PollTiming playback = {};
};

fw::Result<void> speak(const std::shared_ptr<platform::SpeechEngine>& engine, const std::string& text,
                       const std::string& language, const PollClock& clock = real_poll_clock(),
                       SpeakTiming timing = {});

}  // namespace tembrio::speech
