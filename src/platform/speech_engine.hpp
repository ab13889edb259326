#pragma once
// The desktop's speech service as the speaking command needs it: the installed voices, choosing one, and
// saying a plain text whose end is reported later. A session is one connection, used by one call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/result.hpp"

namespace tembrio::platform {

struct SpeechVoice {
  std::string name;
  std::string language;  // as the service lists it, e.g. "es-ES"; empty when it gave none
};

// Called once from the service's own thread when playback has ended (nothing) or failed (its text; empty
// when the service gave none).
using SpeechEnd = std::function<void(std::optional<std::string> failure)>;

class SpeechSession {
 public:
  virtual ~SpeechSession() = default;
  // The installed voices in the service's order.
  virtual fw::Result<std::vector<SpeechVoice>> voices() = 0;
  virtual fw::Result<void> use_voice(const SpeechVoice& voice) = 0;
  // Starts speaking `text` as plain text (never markup) in `language`, returning once the service took it.
  virtual fw::Result<void> say(const std::string& text, const std::string& language, SpeechEnd on_end) = 0;
  // Any thread: whatever the session is waiting for gives up at once, and later calls fail.
  virtual void abandon() = 0;
};

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Connects to the service. The result is shared so that the waiting side can abandon it.
  virtual fw::Result<std::shared_ptr<SpeechSession>> open() = 0;
};

}  // namespace tembrio::platform
