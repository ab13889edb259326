#pragma once
// The speech engine on the desktop's speech service (speech-dispatcher, through libspeechd): the address
// comes from the environment as for every client of the service, which starts it on demand.
#include <memory>

#include "src/platform/speech_engine.hpp"

namespace tembrio::platform {

std::shared_ptr<SpeechEngine> make_speechd_engine();

}  // namespace tembrio::platform
