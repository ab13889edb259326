#pragma once
// What the parts of the GTK tray share: who the program is, what the icon shows, and where a click on
// either kind of icon goes.
#include <functional>
#include <optional>
#include <string>

#include "fw/context.hpp"
#include "fw/tray.hpp"

namespace fw::gtk {

struct TrayIdentity {
  std::string title;  // the application's name
  std::string app_id;
};

// The image and tooltip the tray shows now; owned by the tray, read by both kinds of icon.
struct TrayLook {
  std::optional<Icon> icon;
  std::string tooltip;
};

struct TrayClicks {
  std::function<void(const TrayIconEvent&)> icon_event;
  std::function<void()> popup_menu;
};

}  // namespace fw::gtk
