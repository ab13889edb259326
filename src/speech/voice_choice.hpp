#pragma once
// Which installed voice speaks a language tag: the exact tag, else the first voice of the same primary
// language, else none (the service's default voice). Letter case never matters.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/speech_engine.hpp"

namespace tembrio::speech {

using Voice = platform::SpeechVoice;

// The index of the chosen voice in `voices`, or nothing when the default voice should speak.
std::optional<std::size_t> choose_voice(const std::vector<Voice>& voices, std::string_view language);

// A language tag as the page sends it ("es-MX", "en", "zh-Hant-TW"): ASCII letters and digits in subtags of
// 1 to 8 separated by "-", the first of 2 to 8 letters, 35 characters at most. Anything else (blanks,
// control characters, another separator) never reaches the speech service.
bool is_language_tag(std::string_view tag);

}  // namespace tembrio::speech
