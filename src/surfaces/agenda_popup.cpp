/*
 * Opens, places and hides the one agenda window. A toggle and a focus loss can come from the same
 * click, so the two share SurfaceState: the blur handler stores the time of its hide, and the
 * toggle reads it before showing the window again. Placement runs at each opening, just before the
 * show, with a work area looked up from the anchor's point. The plain hide leaves the stored time
 * alone, so it does not itself hold back a later toggle.
 */
#include "src/surfaces/agenda_popup.hpp"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "src/context/window_labels.hpp"
#include "src/surfaces/agenda_placement.hpp"
#include "src/surfaces/surface_state.hpp"

namespace tembrio {

namespace {

// After a focus-loss hide at 1000 ms, a toggle at 1200 is ignored and one at 1350 opens, as the
// comparison is strict.
constexpr auto kReopenGuard = std::chrono::milliseconds(350);

// True when the last hide on focus loss was less than the guard ago: that focus loss came from the very
// click that is now asking to toggle.
bool hidden_just_now(fw::AppHandle& app) {
  auto* state = app.state_of<SurfaceState>();
  if (state == nullptr) return false;
  std::lock_guard lock(state->mutex);
  return state->agenda_hidden_at && state->now() - *state->agenda_hidden_at < kReopenGuard;
}

// The work area under the point, else the primary monitor's.
std::optional<WorkArea> work_area_at(fw::AppHandle& app, fw::Point point) {
  auto monitor = app.monitor_from_point(point);
  if (!monitor) monitor = app.primary_monitor();
  if (!monitor) return std::nullopt;
  // A negative size would wrap to a huge value in the unsigned fields, so it is raised to 0 first.
  return WorkArea{monitor->work_position.x, monitor->work_position.y,
                  static_cast<unsigned>(std::max(monitor->work_size.width, 0)),
                  static_cast<unsigned>(std::max(monitor->work_size.height, 0)), monitor->scale_factor};
}

void place(fw::AppHandle& app, fw::Window& window, std::optional<fw::TrayRect> anchor) {
  if (!anchor) {
    auto pointer = app.cursor_position();
    // Without a pointer position, or a monitor further down, the window is not moved, but the
    // toggle still shows it.
    if (!pointer) return;
    // The pointer becomes an anchor of zero size, so the window is centred on that point.
    anchor = fw::TrayRect{pointer->x, pointer->y, 0, 0};
  }
  auto area = work_area_at(app, {anchor->x, anchor->y});
  if (!area) return;
  (void)window.set_physical_position(agenda_position(*anchor, *area));
}

}  // namespace

fw::WindowConfig agenda_window_config(const fw::AppHandle& app) {
  fw::WindowConfig config;
  config.label = std::string(kAgendaWindow);
  config.url = "index.html#/agenda";
  config.title = app.context().product_name;
  config.width = kAgendaWidth;
  config.height = kAgendaHeight;
  config.visible = false;
  config.create_at_start = false;
  config.resizable = false;
  config.minimizable = false;
  config.maximizable = false;
  config.decorations = false;
  config.always_on_top = true;
  config.skip_taskbar = true;
  config.visible_on_all_workspaces = true;
  config.related_to = std::string(kMainWindow);
  // Placed at every opening, and its first opening must not wait for the engine's first drawing.
  config.drawn_while_hidden = true;
  return config;
}

void make_agenda_window(fw::AppHandle& app) {
  if (app.get_window(kAgendaWindow) == nullptr) (void)app.create_window(agenda_window_config(app));
}

void toggle_agenda(fw::AppHandle& app, std::optional<fw::TrayRect> anchor) {
  fw::Window* window = app.get_window(kAgendaWindow);
  if (window != nullptr) {
    if (window->is_visible()) {
      (void)window->hide();
      return;
    }
    if (hidden_just_now(app)) return;
  } else {
    auto created = app.create_window(agenda_window_config(app));
    if (!created) return;
    window = created.value();
  }
  place(app, *window, anchor);
  (void)window->show();
  (void)window->set_focus();
}

void hide_agenda(fw::AppHandle& app) {
  if (fw::Window* window = app.get_window(kAgendaWindow)) (void)window->hide();
}

void hide_agenda_on_blur(fw::AppHandle& app) {
  fw::Window* window = app.get_window(kAgendaWindow);
  // A window already hidden returns before the time is stored, so a focus loss that arrives after
  // the toggle's own hide does not start the guard.
  if (window == nullptr || !window->is_visible()) return;
  (void)window->hide();
  if (auto* state = app.state_of<SurfaceState>()) {
    std::lock_guard lock(state->mutex);
    state->agenda_hidden_at = state->now();
  }
}

}  // namespace tembrio
