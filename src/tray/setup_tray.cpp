#include "src/tray/setup_tray.hpp"

#include <cstdlib>

#include "src/tray/tray_labels.hpp"

namespace tembrio {

fw::Result<void> setup_tray(fw::AppHandle& app) {
#ifdef TEMBRIO_TEST_HOOKS
  // Lets a GUI test see how a failed start is reported.
  if (const char* injected = std::getenv("TEMBRIO_TEST_FAIL_SETUP"); injected != nullptr && *injected != '\0')
    return fw::Error{injected};
#endif

  // Default texts, in the language the web app will choose, stand until the main window sends its own.
  const auto labels = default_tray_labels(messages_locale());
  auto open = std::make_shared<fw::MenuItem>("open", labels.open, true);
  auto agenda = std::make_shared<fw::MenuItem>("agenda", labels.agenda, true);
  auto next = std::make_shared<fw::MenuItem>("next", "\u2014", false);
  auto quit = std::make_shared<fw::MenuItem>("quit", labels.quit, true);

  fw::TrayConfig config;
  config.id = std::string(kMainTray);
  config.icon = app.context().default_icon;
  config.menu = {open, agenda, next, nullptr, quit};
  config.menu_on_left_click = false;  // the left click toggles the agenda
  config.on_menu_item = &handle_tray_menu_event;
  config.on_icon_event = &handle_tray_icon_event;
  if (auto tray = app.create_tray(std::move(config)); !tray) return tray.error();

  app.state().manage<TrayState>(open, agenda, next, quit);
  return fw::ok();
}

bool tray_is_shown(fw::AppHandle& app) {
  const fw::Tray* tray = app.tray_by_id(kMainTray);
  return tray != nullptr && tray->shown();
}

}  // namespace tembrio
