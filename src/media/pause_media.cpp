/*
 * Pauses the media players for the media_pause command, working on the blocking pool because each
 * player may take up to its time limit.
 */
#include "src/media/pause_media.hpp"

#include "src/lib/commands/blocking_pool.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/platform/services.hpp"

namespace tembrio::media {

// Fails only when the players cannot be listed. A failed pause is ignored so the next player still
// gets its turn, and no players at all counts as success.
fw::Result<void> pause_all_media_sessions(platform::MediaSessions& sessions,
                                          std::chrono::milliseconds per_player) {
  auto players = sessions.players();
  if (!players) return players.error();
  for (const auto& player : players.value()) (void)sessions.pause(player, per_player);
  return fw::ok();
}

}  // namespace tembrio::media

namespace tembrio::commands {

fw::Result<fw::Json> media_pause(fw::AppHandle& app) {
  auto* services = app.state_of<platform::Services>();
  if (services == nullptr || !services->media)
    return fw::Error{"Pausing media is not available on this computer."};
  // The job captures the media member itself, so it does not reach back through services when it
  // runs.
  return on_blocking_pool(app, [media = services->media]() -> fw::Result<fw::Json> {
    auto paused = media::pause_all_media_sessions(*media);
    if (!paused) return paused.error();
    return fw::Json(nullptr);
  });
}

}  // namespace tembrio::commands
