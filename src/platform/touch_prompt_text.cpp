/*
 * Chooses the dialog's texts by the first two characters of the locale name.
 */
#include "src/platform/touch_prompt_text.hpp"

#include <cstdlib>

namespace tembrio::platform {

TouchPromptText touch_prompt_text(std::string_view locale) {
  if (locale.substr(0, 2) == "en") return {"Touch the fingerprint reader", "_Cancel"};
  return {"Toca el lector de huellas", "_Cancelar"};
}

std::string messages_locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to nothing is skipped: empty LC_ALL with LANG=en_GB.UTF-8 yields
    // "en_GB.UTF-8".
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace tembrio::platform
