// Commands whose area is not built yet. Each answers "<name> is not available in this build"; the change
// that builds a command deletes its block here and defines the real function in its own folder.
#include <string>
#include <string_view>

#include "src/lib/commands/commands.hpp"

namespace tembrio::commands {

namespace {
[[maybe_unused]] fw::Error not_built(std::string_view name) {
  return fw::Error{std::string(name) + " is not available in this build"};
}
}  // namespace

fw::Result<fw::Json> speech_speak(fw::AppHandle&, const std::string&, const std::string&) {
  return not_built("speech_speak");
}

fw::Result<fw::Json> media_pause(fw::AppHandle&) { return not_built("media_pause"); }

fw::Result<fw::Json> wallpaper_set(fw::AppHandle&, const fw::InvokeBody& body) {
  if (!std::holds_alternative<fw::Bytes>(body)) return fw::Error{"The wallpaper must be sent as PNG bytes."};
  return not_built("wallpaper_set");
}

fw::Result<fw::Json> wallpaper_restore(fw::AppHandle&) { return not_built("wallpaper_restore"); }

}  // namespace tembrio::commands
