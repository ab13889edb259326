// The wallpaper commands against real GSettings (the memory or the keyfile backend, as the test run
// chooses) with the desktop's own background schema: the user's picture is kept, our image shows in both
// styles, and a restore gives the picture back and empties our folder.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fw/fake_app.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/platform/linux/gsettings_wallpaper.hpp"
#include "src/platform/services.hpp"
#include "tests/support/commands/dispatch_reply.hpp"

namespace tembrio {
namespace {

namespace fs = std::filesystem;

const fw::Bytes kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

std::string read_key(const char* key) {
  GSettings* settings = g_settings_new("org.gnome.desktop.background");
  gchar* value = g_settings_get_string(settings, key);
  std::string text = value;
  g_free(value);
  g_object_unref(settings);
  return text;
}

void write_key(const char* key, const std::string& value) {
  GSettings* settings = g_settings_new("org.gnome.desktop.background");
  ASSERT_TRUE(g_settings_set_string(settings, key, value.c_str()));
  g_settings_sync();
  g_object_unref(settings);
}

TEST(GSettingsWallpaper, SetSetAgainRestore) {
  const fs::path data = fs::temp_directory_path() / ("wallpaper-it-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fw::testing::FakeApp app;
  app.data_dir = data;
  platform::Services services;
  services.wallpaper = platform::make_gsettings_wallpaper();
  app.state().manage<platform::Services>(std::move(services));
  const std::string mine = "file:///home/me/Pictures/lake%20view.jpg";
  write_key("picture-uri", mine);
  write_key("picture-uri-dark", "file:///home/me/Pictures/night.jpg");
  const fs::path folder = data / "wallpaper";

  for (int round = 0; round < 2; ++round) {
    auto set = commands::wallpaper_set(app, kPng);
    ASSERT_TRUE(set.ok()) << set.error().message;
    std::vector<fs::path> images;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".png") images.push_back(entry.path());
    ASSERT_EQ(images.size(), 1u);
    gchar* uri = g_filename_to_uri(images[0].c_str(), nullptr, nullptr);
    EXPECT_EQ(read_key("picture-uri"), uri);
    EXPECT_EQ(read_key("picture-uri-dark"), uri);
    g_free(uri);
    usleep(2000);  // the next image gets a later name
  }

  auto restored = testing::dispatch_reply(app, "wallpaper_restore");
  EXPECT_TRUE(restored.ok) << restored.value;
  // The light style's picture goes back to both styles.
  EXPECT_EQ(read_key("picture-uri"), mine);
  EXPECT_EQ(read_key("picture-uri-dark"), mine);
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(data);
}

}  // namespace
}  // namespace tembrio
