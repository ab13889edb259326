/*
 * Puts a picture on the desktop and can put the earlier one back, keeping both the images and a
 * small JSON record in one folder. The first set writes down the current picture before changing
 * it; later sets find the record and leave it alone, so it still names the earlier picture. A
 * restore applies the recorded picture, then deletes the record, so the next set records afresh.
 * In both, old images go only after the setting has accepted the new picture. Nothing here locks,
 * so calls on one folder must not overlap.
 */
#include "src/wallpaper/wallpaper_folder.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "fw/invoke.hpp"
#include "src/opened_files/utf8_lossy.hpp"

namespace tembrio::wallpaper {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

fw::Error os_error(int code) {
  return fw::Error{std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"};
}

struct FileClose {
  // NOLINTBEGIN(cppcoreguidelines-owning-memory): the deleter of a unique_ptr over the file
  void operator()(std::FILE* file) const { std::fclose(file); }
  // NOLINTEND(cppcoreguidelines-owning-memory)
};

fw::Result<void> write_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
  if (!file) return os_error(errno);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    return os_error(errno);
  // Buffered bytes may be written only at close, so a full disk can show up here. release() gives
  // the file up first, or the deleter would close it a second time.
  if (std::fclose(file.release()) != 0) return os_error(errno);
  return fw::ok();
}

std::optional<std::string> read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

// Matches the names built in set_wallpaper; pruning is limited to these, so other files in the
// folder stay.
bool is_image_name(const std::string& name) { return name.starts_with("next-") && name.ends_with(".png"); }

// A picture of our own folder is one of our images: recording it as the user's would lose their picture,
// as the restore would put back a file it then prunes.
bool inside(const fs::path& folder, const std::string& picture) {
  if (picture.empty() || picture.front() != '/') return false;
  std::error_code ignored;
  // Both sides are resolved, so a symlink or ".." in either path still compares equal.
  // weakly_canonical also takes a path whose last parts do not exist, such as a deleted image.
  const fs::path where = fs::weakly_canonical(fs::path(picture), ignored).parent_path();
  const fs::path own = fs::weakly_canonical(folder, ignored);
  return where == own;
}

// The picture to put back: the record's first element when the record is an array of strings or nulls.
std::string recorded_picture(const std::string& text) {
  // Without exceptions, bad text parses to a discarded value, which is not an array, so a damaged
  // record yields an empty string.
  const fw::Json record = fw::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!record.is_array() || record.empty()) return {};
  const bool well_formed = std::all_of(
      record.begin(), record.end(), [](const fw::Json& item) { return item.is_string() || item.is_null(); });
  if (!well_formed || !record[0].is_string()) return {};
  return record[0].get<std::string>();
}

}  // namespace

fw::Result<void> check_png(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPngSignature.size() ||
      !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
    return fw::Error{kNotPng};
  if (bytes.size() > kMaxImageBytes) return fw::Error{kTooLarge};
  return fw::ok();
}

void prune_wallpaper_files(const fs::path& folder, const std::optional<fs::path>& keep) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (!is_valid_utf8(name) || !is_image_name(name)) continue;
    // A plain path comparison, so keep must be spelled as this folder joined with the file name,
    // or the image it names is removed too.
    if (keep && entry.path() == *keep) continue;
    fs::remove(entry.path(), error);
  }
}

fw::Result<void> set_wallpaper(const fs::path& folder, platform::WallpaperSetting& setting,
                               std::span<const std::uint8_t> png, std::int64_t now_ms) {
  const fs::path originals = folder / kOriginalsFile;
  std::error_code missing;
  if (fs::status(originals, missing).type() == fs::file_type::not_found || missing) {
    auto current = setting.current();
    if (!current) return current.error();
    const std::string& picture = current.value();
    // The record is [null] when there is no picture or it is one of ours, otherwise for example
    // ["/pictures/sea.png"]. recorded_picture turns the null into an empty string.
    const fw::Json record =
        picture.empty() || inside(folder, picture) ? fw::Json::array({nullptr}) : fw::Json::array({picture});
    const std::string text = record.dump();
    if (auto written =
            write_file(originals, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        !written)
      return written;
  }
  // A now_ms of 1500 gives next-1500.png. Sets at different times use different names, so the
  // image on show is not overwritten before the setting takes the new one.
  const fs::path image = folder / ("next-" + std::to_string(now_ms) + ".png");
  if (auto written = write_file(image, png); !written) return written;
  if (auto applied = setting.apply(image.string()); !applied) return applied;
  prune_wallpaper_files(folder, image);
  return fw::ok();
}

fw::Result<void> restore_wallpaper(const fs::path& folder, platform::WallpaperSetting& setting) {
  const fs::path originals = folder / kOriginalsFile;
  const auto text = read_text(originals);
  // No readable record means there is nothing to put back: succeed and leave the desktop as it is.
  if (!text || !is_valid_utf8(*text)) return fw::ok();
  // A failure returns with the record and images still in place, so a later restore can try again.
  if (auto applied = setting.apply(recorded_picture(*text)); !applied) return applied;
  std::error_code ignored;
  fs::remove(originals, ignored);
  prune_wallpaper_files(folder);
  return fw::ok();
}

}  // namespace tembrio::wallpaper
