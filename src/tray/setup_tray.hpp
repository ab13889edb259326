#pragma once
// The tray icon "main", its menu and their state.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "fw/app.hpp"
#include "src/lib/commands/records.hpp"

namespace tembrio {

// The one tray icon, looked up by this id on every update.
inline constexpr std::string_view kMainTray = "main";

struct TrayState {
  TrayState(std::shared_ptr<fw::MenuItem> open, std::shared_ptr<fw::MenuItem> agenda,
            std::shared_ptr<fw::MenuItem> next, std::shared_ptr<fw::MenuItem> quit)
      : open(std::move(open)), agenda(std::move(agenda)), next(std::move(next)), quit(std::move(quit)) {}

  const std::shared_ptr<fw::MenuItem> open, agenda, next, quit;

  // The two locks are never held together.
  std::mutex join_mutex;
  std::optional<std::string> join_url;  // opened by "next"
  std::mutex badge_mutex;
  std::optional<TrayBadge> last_badge;  // what the icon shows; none: the default icon
};

// Builds the tray with its menu and manages TrayState. An error fails the start.
fw::Result<void> setup_tray(fw::AppHandle& app);

// Whether the desktop shows the tray icon "main" at this moment.
bool tray_is_shown(fw::AppHandle& app);

// The tray's handlers: a chosen menu item, and any event of the icon.
void handle_tray_menu_event(fw::AppHandle& app, const std::string& item_id);
void handle_tray_icon_event(fw::AppHandle& app, const fw::TrayIconEvent& event);

// The join-address rule: only addresses that begin with "https://" or "http://" (exact bytes).
bool is_join_address(const std::string& url);

}  // namespace tembrio
