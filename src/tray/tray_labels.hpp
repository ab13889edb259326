#pragma once
// The tray menu's texts before the main window sends its translated ones.
#include <string>
#include <string_view>

namespace tembrio {

struct TrayLabels {
  std::string open, agenda, quit;
};

// The web app's language rule: English when the locale begins with "en", Spanish otherwise.
TrayLabels default_tray_labels(std::string_view locale);

// The locale the environment names for messages: LC_ALL, then LC_MESSAGES, then LANG; empty when none.
std::string messages_locale();

}  // namespace tembrio
