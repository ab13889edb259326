#pragma once
// The desktop wallpaper in GSettings, org.gnome.desktop.background: the picture is read from
// "picture-uri" (the light style's) and set into both "picture-uri" and "picture-uri-dark", so it shows
// in either style.
#include <memory>

#include "src/platform/wallpaper_setting.hpp"

namespace tembrio::platform {

std::shared_ptr<WallpaperSetting> make_gsettings_wallpaper();

}  // namespace tembrio::platform
