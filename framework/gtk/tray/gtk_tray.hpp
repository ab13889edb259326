#pragma once
// The tray on Linux desktops: a StatusNotifierItem on the session bus with its menu exported over
// com.canonical.dbusmenu, registered with org.kde.StatusNotifierWatcher whenever one runs; the XEmbed
// tray (GtkStatusIcon) when no watcher runs at start. A desktop with neither is told once on standard
// error and the tray keeps its state unseen.
#include <memory>

#include "fw/app.hpp"
#include "fw/tray.hpp"
#include "tray/tray_parts.hpp"

namespace fw::gtk {

std::unique_ptr<Tray> make_tray(AppHandle& app, TrayConfig config, TrayIdentity identity);

}  // namespace fw::gtk
