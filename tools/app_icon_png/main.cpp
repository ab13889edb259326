// app_icon_png <folder>: writes <folder>/<n>x<n>/apps/tembrio.png for each icon-theme size, from the same
// drawing the program shows as its window and tray icon.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "src/context/app_icon.hpp"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The pixbuf borrows the icon's pixels and is given no function to free them, so the icon must
// outlive it; it is released before returning. A row is width * 4 bytes, with no padding: 64 bytes
// for the 16-pixel icon.
bool write_png(const fw::Icon& icon, const std::filesystem::path& file) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon.rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                               icon.height, icon.width * 4, nullptr, nullptr);
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save(pixbuf, file.c_str(), "png", &error, nullptr);
  if (!saved) std::fprintf(stderr, "app_icon_png: %s: %s\n", file.c_str(), error ? error->message : "");
  // Does nothing when the save worked and no error was set.
  g_clear_error(&error);
  g_object_unref(pixbuf);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_icon_png <folder>\n");
    return 2;
  }
  for (int size : kSizes) {
    const std::filesystem::path dir =
        std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    // A folder that already exists is not an error, so the tool can run again over its own output.
    if (made) {
      std::fprintf(stderr, "app_icon_png: %s: %s\n", dir.c_str(), made.message().c_str());
      return 1;
    }
    // The first failure ends the run with 1; sizes already written stay.
    if (!write_png(tembrio::draw_app_icon({size, size}), dir / "tembrio.png")) return 1;
  }
  return 0;
}
