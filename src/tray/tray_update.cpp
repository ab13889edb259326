// The tray payload from the main window, applied in a fixed order; the first failing step ends it.
#include <mutex>

#include "src/badge/badge.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/tray/setup_tray.hpp"

namespace tembrio {

bool is_join_address(const std::string& url) {
  return url.starts_with("https://") || url.starts_with("http://");
}

namespace commands {

namespace {

constexpr const char* kTrayMissing = "tray icon missing";

// Redraws only when the badge differs from the one shown; a failed redraw keeps the old one recorded so
// the next update tries again.
fw::Result<void> apply_badge(fw::AppHandle& app, TrayState& state, const std::optional<TrayBadge>& badge) {
  std::lock_guard lock(state.badge_mutex);
  if (state.last_badge == badge) return fw::ok();
  fw::Tray* tray = app.tray_by_id(kMainTray);
  if (tray == nullptr) return fw::Error{kTrayMissing};
  auto image = badge ? std::optional<fw::Icon>(render_badge_icon(*badge)) : app.context().default_icon;
  if (auto set = tray->set_icon(std::move(image)); !set) return set;
  state.last_badge = badge;
  return fw::ok();
}

}  // namespace

fw::Result<fw::Json> tray_update(fw::AppHandle& app, const TrayUpdate& update) {
  if (app.tray_by_id(kMainTray) == nullptr) return fw::Error{kTrayMissing};
  auto* state = app.state_of<TrayState>();
  if (state == nullptr) return fw::Error{kTrayMissing};

  if (auto r = apply_badge(app, *state, update.badge); !r) return r.error();
  fw::Tray* tray = app.tray_by_id(kMainTray);
  if (tray == nullptr) return fw::Error{kTrayMissing};
  if (auto r = tray->set_tooltip(update.tooltip); !r) return r.error();
  if (auto r = state->open->set_text(update.open_label); !r) return r.error();
  if (update.agenda_label)
    if (auto r = state->agenda->set_text(*update.agenda_label); !r) return r.error();
  if (auto r = state->quit->set_text(update.quit_label); !r) return r.error();
  if (auto r = state->next->set_text(update.next_label); !r) return r.error();
  if (auto r = state->next->set_enabled(update.next_enabled); !r) return r.error();
  {
    std::lock_guard lock(state->join_mutex);
    state->join_url.reset();
    if (update.join_url && is_join_address(*update.join_url)) state->join_url = update.join_url;
  }
  return fw::Json(nullptr);
}

}  // namespace commands
}  // namespace tembrio
