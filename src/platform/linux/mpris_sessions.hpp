#pragma once
// Media players over MPRIS on the session bus: every "org.mpris.MediaPlayer2.*" name, asked to Pause.
#include <memory>

#include "src/platform/media_sessions.hpp"

namespace tembrio::platform {

std::shared_ptr<MediaSessions> make_mpris_sessions();

}  // namespace tembrio::platform
