/*
 * Picks the tray's first texts from the locale in the environment, where a variable set to an
 * empty string counts as unset and no locale gives Spanish.
 */
#include "src/tray/tray_labels.hpp"

#include <cstdlib>

namespace tembrio {

TrayLabels default_tray_labels(std::string_view locale) {
  if (locale.starts_with("en")) return {"Open", "Today", "Quit"};
  return {"Abrir", "Hoy", "Salir"};
}

std::string messages_locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace tembrio
