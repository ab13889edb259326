#pragma once
// Pausing whatever the computer plays before a reminder is read aloud. Each player is asked in turn, each
// answer awaited at most a short limit; one that refuses, fails or hangs is skipped. Nothing is resumed.
#include <chrono>

#include "fw/result.hpp"
#include "src/platform/media_sessions.hpp"

namespace tembrio::media {

inline constexpr std::chrono::milliseconds kPauseLimit{2000};

fw::Result<void> pause_all_media_sessions(platform::MediaSessions& sessions,
                                          std::chrono::milliseconds per_player = kPauseLimit);

}  // namespace tembrio::media
