#pragma once
// The desktop's wallpaper for unit tests: the picture shown, failures to read or change it, and each
// picture applied in order.
#include <optional>
#include <string>
#include <vector>

#include "src/platform/wallpaper_setting.hpp"

namespace tembrio::platform {

class FakeWallpaperSetting : public WallpaperSetting {
 public:
  std::string shown;
  std::optional<std::string> read_error;
  std::optional<std::string> apply_error;
  std::vector<std::string> applied;

  fw::Result<std::string> current() override {
    if (read_error) return fw::Error{*read_error};
    return shown;
  }
  fw::Result<void> apply(const std::string& picture) override {
    if (apply_error) return fw::Error{*apply_error};
    applied.push_back(picture);
    shown = picture;
    return fw::ok();
  }
};

}  // namespace tembrio::platform
