#pragma once
// The desktop widget windows: frameless, transparent, without a taskbar button, on every workspace, above
// or below the other windows. The host only keeps their set equal to the list the main window sends; each
// window is created hidden and its own page places and shows it.
#include <vector>

#include "fw/app.hpp"
#include "src/lib/commands/records.hpp"

namespace tembrio {

fw::WindowConfig widget_window_config(const fw::AppHandle& app, const WidgetWindow& widget);
fw::Result<fw::Window*> create_widget_window(fw::AppHandle& app, const WidgetWindow& widget);

// Main thread. Destroys the stale widget windows (failures ignored), then pins and sizes the open ones
// and creates the missing ones; the first failure of those ends the sync with its text.
fw::Result<void> sync_widget_windows(fw::AppHandle& app, const std::vector<WidgetWindow>& widgets);

}  // namespace tembrio
