/*
 * Carries out the two wallpaper commands on one folder under the app's data directory. Each finds
 * the platform's wallpaper setting, takes the shared lock, makes sure the folder exists and hands
 * over to the wallpaper functions, passing on a failure as the command's error. Setting a picture
 * also checks the image, before the lock and before anything is written.
 */
#include <chrono>
#include <mutex>
#include <system_error>

#include "src/lib/commands/commands.hpp"
#include "src/platform/services.hpp"
#include "src/wallpaper/wallpaper_folder.hpp"

namespace tembrio::commands {

namespace {

// A set and a restore may overlap (the option switched off while an image is being made); one at a time
// keeps the record and the folder whole, and the last to run still decides the picture.
std::mutex& folder_lock() {
  // A function-local static is built once, at first use, even when several threads call; both
  // commands get this same mutex.
  static std::mutex lock;
  return lock;
}

fw::Result<std::filesystem::path> wallpaper_dir(fw::AppHandle& app) {
  const auto folder = app.app_data_dir() / "wallpaper";
  std::error_code error;
  // A folder that already exists is not an error here, so each command can call this.
  std::filesystem::create_directories(folder, error);
  if (error) return fw::Error{error.message() + " (os error " + std::to_string(error.value()) + ")"};
  return folder;
}

platform::WallpaperSetting* setting_of(fw::AppHandle& app) {
  // Null both when no services are managed and when they hold no wallpaper setting, so callers
  // need only one test.
  auto* services = app.state_of<platform::Services>();
  return services != nullptr ? services->wallpaper.get() : nullptr;
}

constexpr const char* kUnavailable = "The desktop wallpaper cannot be changed on this computer.";

}  // namespace

fw::Result<fw::Json> wallpaper_set(fw::AppHandle& app, const fw::InvokeBody& body) {
  const auto* png = std::get_if<fw::Bytes>(&body);
  if (png == nullptr) return fw::Error{wallpaper::kNotPng};
  if (auto checked = wallpaper::check_png(*png); !checked) return checked.error();
  auto* setting = setting_of(app);
  if (setting == nullptr) return fw::Error{kUnavailable};
  std::lock_guard lock(folder_lock());
  auto folder = wallpaper_dir(app);
  if (!folder) return folder.error();
  // Milliseconds since the epoch, which become part of the image's file name.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  auto set = wallpaper::set_wallpaper(folder.value(), *setting, *png, now);
  if (!set) return set.error();
  return fw::Json(nullptr);
}

fw::Result<fw::Json> wallpaper_restore(fw::AppHandle& app) {
  auto* setting = setting_of(app);
  if (setting == nullptr) return fw::Error{kUnavailable};
  std::lock_guard lock(folder_lock());
  auto folder = wallpaper_dir(app);
  if (!folder) return folder.error();
  auto restored = wallpaper::restore_wallpaper(folder.value(), *setting);
  if (!restored) return restored.error();
  return fw::Json(nullptr);
}

}  // namespace tembrio::commands
