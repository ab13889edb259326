/*
 * Moves the speaking call to the blocking pool, since it waits until playback ends, and turns its
 * success into a JSON null.
 */
#include "src/lib/commands/blocking_pool.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/platform/services.hpp"
#include "src/speech/speak.hpp"

namespace tembrio::commands {

fw::Result<fw::Json> speech_speak(fw::AppHandle& app, const std::string& text, const std::string& language) {
  auto* services = app.state_of<platform::Services>();
  if (services == nullptr || !services->speech) return fw::Error{"Speech is not available on this computer."};
  // Captures copies and a shared engine pointer, so the work does not rely on the caller's
  // references.
  return on_blocking_pool(app, [engine = services->speech, text, language]() -> fw::Result<fw::Json> {
    auto spoken = speech::speak(engine, text, language);
    if (!spoken) return spoken.error();
    return fw::Json(nullptr);
  });
}

}  // namespace tembrio::commands
