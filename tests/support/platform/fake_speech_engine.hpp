#pragma once
// A speech service for unit tests: its voices, a failure at any step, how playback ends (or that it
// never does, or that the service hangs while taking the text), and a record of what it was asked.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/platform/speech_engine.hpp"

namespace tembrio::platform {

class FakeSpeechEngine : public SpeechEngine, public std::enable_shared_from_this<FakeSpeechEngine> {
 public:
  enum class End { Ended, Failed, Never };

  struct Script {
    std::vector<SpeechVoice> voices = {};
    std::optional<std::string> open_error = std::nullopt;
    std::optional<std::string> voices_error = std::nullopt;
    std::optional<std::string> use_voice_error = std::nullopt;
    std::optional<std::string> say_error = std::nullopt;
    bool hang_in_say = false;  // until the session is abandoned
    End end = End::Ended;
    std::string failure_text = {};  // with End::Failed
  };

  struct Record {
    int opened = 0;
    std::vector<std::string> used_voices;
    std::vector<std::string> texts;
    std::vector<std::string> languages;
    bool abandoned = false;
  };

  explicit FakeSpeechEngine(Script script) : script_(std::move(script)) {}

  fw::Result<std::shared_ptr<SpeechSession>> open() override;
  Record record() const;

 private:
  friend class FakeSpeechSession;
  Script script_;
  mutable std::mutex mutex_;
  std::condition_variable abandoned_signal_;
  Record record_;
};

}  // namespace tembrio::platform
