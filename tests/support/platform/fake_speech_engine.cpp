/*
 * Acts out a speech service from a script: open() hands out sessions that answer from the engine's
 * script_ and write to its record_. Sessions share ownership of the engine, so open() works only
 * on an engine that is itself held by a shared_ptr. The script stays unchanged after construction
 * and is read without the lock, while the record is guarded by mutex_.
 */
#include "tests/support/platform/fake_speech_engine.hpp"

namespace tembrio::platform {

class FakeSpeechSession : public SpeechSession {
 public:
  explicit FakeSpeechSession(std::shared_ptr<FakeSpeechEngine> engine) : engine_(std::move(engine)) {}

  fw::Result<std::vector<SpeechVoice>> voices() override {
    if (engine_->script_.voices_error) return fw::Error{*engine_->script_.voices_error};
    return engine_->script_.voices;
  }

  fw::Result<void> use_voice(const SpeechVoice& voice) override {
    std::lock_guard lock(engine_->mutex_);
    engine_->record_.used_voices.push_back(voice.name);
    if (engine_->script_.use_voice_error) return fw::Error{*engine_->script_.use_voice_error};
    return fw::ok();
  }

  fw::Result<void> say(const std::string& text, const std::string& language, SpeechEnd on_end) override {
    const auto& script = engine_->script_;
    {
      std::unique_lock lock(engine_->mutex_);
      engine_->record_.texts.push_back(text);
      engine_->record_.languages.push_back(language);
      if (script.hang_in_say) {
        // Waiting releases the lock, so abandon() can get in from another thread; an abandon()
        // that came earlier ends the wait at once.
        engine_->abandoned_signal_.wait(lock, [&] { return engine_->record_.abandoned; });
        return fw::Error{"abandoned"};
      }
    }
    if (script.say_error) return fw::Error{*script.say_error};
    // The lock is already released, so on_end may call record() or abandon() without a deadlock.
    // It runs before say() returns, and not at all with End::Never.
    if (script.end == FakeSpeechEngine::End::Ended) on_end(std::nullopt);
    if (script.end == FakeSpeechEngine::End::Failed) on_end(script.failure_text);
    return fw::ok();
  }

  void abandon() override {
    std::lock_guard lock(engine_->mutex_);
    engine_->record_.abandoned = true;
    engine_->abandoned_signal_.notify_all();
  }

 private:
  std::shared_ptr<FakeSpeechEngine> engine_;
};

fw::Result<std::shared_ptr<SpeechSession>> FakeSpeechEngine::open() {
  {
    std::lock_guard lock(mutex_);
    ++record_.opened;
  }
  if (script_.open_error) return fw::Error{*script_.open_error};
  return std::shared_ptr<SpeechSession>(std::make_shared<FakeSpeechSession>(shared_from_this()));
}

FakeSpeechEngine::Record FakeSpeechEngine::record() const {
  std::lock_guard lock(mutex_);
  return record_;
}

}  // namespace tembrio::platform
