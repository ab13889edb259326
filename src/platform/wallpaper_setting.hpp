#pragma once
// The desktop's wallpaper as the next-event picture needs it: which picture shows, and showing another.
#include <string>

#include "fw/result.hpp"

namespace tembrio::platform {

class WallpaperSetting {
 public:
  virtual ~WallpaperSetting() = default;
  // The picture the desktop shows (a file path, or an address the desktop gave that is not a file); empty
  // when it shows none.
  virtual fw::Result<std::string> current() = 0;
  // Shows `picture` (a value `current` gave, or a file path); empty shows none, the plain colour.
  virtual fw::Result<void> apply(const std::string& picture) = 0;
};

}  // namespace tembrio::platform
