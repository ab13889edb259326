#pragma once
// The next-event wallpaper's files and their rules. The folder holds "originals.json", the user's own
// picture from before the first set (kept until a restore puts it back), and "next-<epoch ms>.png", the
// image shown now; older images are pruned.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "fw/result.hpp"
#include "src/platform/wallpaper_setting.hpp"

namespace tembrio::wallpaper {

inline constexpr const char* kOriginalsFile = "originals.json";
inline constexpr std::size_t kMaxImageBytes = std::size_t{64} << 20;

inline constexpr const char* kNotPng = "The wallpaper must be sent as PNG bytes.";
inline constexpr const char* kTooLarge = "The wallpaper image is larger than 64 MiB.";

// The bytes must begin with the PNG signature and stay within the size cap.
fw::Result<void> check_png(std::span<const std::uint8_t> bytes);

// "next-<ms>.png" files other than `keep` go; nothing is reported.
void prune_wallpaper_files(const std::filesystem::path& folder,
                           const std::optional<std::filesystem::path>& keep = std::nullopt);

// `png` has passed check_png. Records the user's picture when no record exists, writes and shows the new
// image, prunes the older ones.
fw::Result<void> set_wallpaper(const std::filesystem::path& folder, platform::WallpaperSetting& setting,
                               std::span<const std::uint8_t> png, std::int64_t now_ms);

// Puts the recorded picture back and empties the folder; without a record, does nothing.
fw::Result<void> restore_wallpaper(const std::filesystem::path& folder, platform::WallpaperSetting& setting);

}  // namespace tembrio::wallpaper
