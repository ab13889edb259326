#include "src/surfaces/widget_windows.hpp"

#include <cmath>
#include <limits>

#include "fw/rules.hpp"
#include "src/context/window_labels.hpp"
#include "src/surfaces/widget_plan.hpp"

namespace tembrio {

namespace {

// Logical pixels; a side that is not a positive number reaches the window's own size check as 0.
int logical_side(double value) {
  if (!std::isfinite(value) || value < 1) return 0;
  return value >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(std::lround(value));
}

fw::Size logical_size(const WidgetWindow& widget) {
  return {logical_side(widget.width), logical_side(widget.height)};
}

fw::Result<void> update_widget_window(fw::Window& window, const WidgetWindow& widget) {
  // Bottom first: a window moving from the top to the desktop is never both or neither for a moment.
  if (auto r = window.set_always_on_bottom(!widget.on_top); !r) return r;
  if (auto r = window.set_always_on_top(widget.on_top); !r) return r;
  return window.set_size(logical_size(widget));
}

}  // namespace

fw::WindowConfig widget_window_config(const fw::AppHandle& app, const WidgetWindow& widget) {
  fw::WindowConfig config;
  config.label = widget_label(widget.id);
  config.url = "index.html#/widget/" + std::to_string(widget.id);
  config.title = app.context().product_name;
  const fw::Size size = logical_size(widget);
  config.width = size.width;
  config.height = size.height;
  config.visible = false;
  config.create_at_start = false;
  config.resizable = false;
  config.minimizable = false;
  config.maximizable = false;
  config.decorations = false;  // and so no shadow either
  config.transparent = true;
  config.always_on_top = widget.on_top;
  config.always_on_bottom = !widget.on_top;
  config.skip_taskbar = true;
  config.visible_on_all_workspaces = true;
  config.focus = false;
  // Drops reach the page as ordinary web drops, so a widget can take a dropped invitation.
  config.file_drop_handler = false;
  config.related_to = std::string(kMainWindow);
  return config;
}

fw::Result<fw::Window*> create_widget_window(fw::AppHandle& app, const WidgetWindow& widget) {
  if (auto valid = fw::check_window_size(logical_size(widget)); !valid) return valid.error();
  return app.create_window(widget_window_config(app, widget));
}

fw::Result<void> sync_widget_windows(fw::AppHandle& app, const std::vector<WidgetWindow>& widgets) {
  for (const auto& step : plan_widget_sync(app.window_labels(), widgets)) {
    switch (step.kind) {
      case WidgetStep::Kind::Destroy:
        (void)app.destroy_window(step.label);
        break;
      case WidgetStep::Kind::Update: {
        fw::Window* window = app.get_window(step.label);
        if (window == nullptr) return fw::Error{"window not found: " + step.label};
        if (auto r = update_widget_window(*window, step.widget); !r) return r;
        break;
      }
      case WidgetStep::Kind::Create:
        if (auto r = create_widget_window(app, step.widget); !r) return r.error();
        break;
    }
  }
  return fw::ok();
}

}  // namespace tembrio
