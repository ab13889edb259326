// What the tray's menu items and icon clicks do.
#include <mutex>

#include "fw/url_opener.hpp"
#include "src/surfaces/agenda_popup.hpp"
#include "src/tray/setup_tray.hpp"
#include "src/tray/show_main_window.hpp"

namespace tembrio {

namespace {

// Returns a copy made under the lock, so the address can be opened without holding the mutex, even
// if a tray update replaces the stored one meanwhile.
std::optional<std::string> join_address(fw::AppHandle& app) {
  auto* state = app.state_of<TrayState>();
  if (state == nullptr) return std::nullopt;
  std::lock_guard lock(state->join_mutex);
  return state->join_url;
}

void open_next_event(fw::AppHandle& app) {
  auto url = join_address(app);
  auto* opener = dynamic_cast<fw::UrlOpener*>(app.plugin("opener"));
  // Without a stored address or the opener plugin the click still has an effect: the main window
  // comes forward.
  if (!url || opener == nullptr) {
    show_main_window(app);
    return;
  }
  (void)opener->open_url(*url);  // a failure to open leaves nothing to do
}

}  // namespace

void handle_tray_menu_event(fw::AppHandle& app, const std::string& item_id) {
  if (item_id == "agenda") {
    // A menu choice carries no icon rectangle, so the pop-up is placed at the pointer.
    toggle_agenda(app, std::nullopt);
  } else if (item_id == "open") {
    show_main_window(app);
  } else if (item_id == "next") {
    open_next_event(app);
  } else if (item_id == "quit") {
    app.exit(0);
  }
}

void handle_tray_icon_event(fw::AppHandle& app, const fw::TrayIconEvent& event) {
  using Kind = fw::TrayIconEvent::Kind;
  if (event.button != fw::MouseButton::Left) return;
  // Acts on the release only; taking the press as well would toggle twice for one click.
  if (event.kind == Kind::Click && event.state == fw::ButtonState::Up) {
    toggle_agenda(app, event.rect);
  } else if (event.kind == Kind::DoubleClick) {
    show_main_window(app);
  }
}

}  // namespace tembrio
