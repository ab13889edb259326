/*
 * Reads and sets the desktop picture through GSettings. Reading and setting both start in
 * background_settings, which checks the schema and its keys and opens a new settings object, so no
 * state is kept between calls and a desktop without the setting gives an error. Callers deal in
 * file paths while the desktop stores file addresses; other text passes through unchanged, so what
 * current returns can be handed back to apply.
 */
#include "src/platform/linux/gsettings_wallpaper.hpp"

#include <gio/gio.h>

#include "src/platform/linux/gobject_ptr.hpp"

namespace tembrio::platform {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.background";
constexpr const char* kLightKey = "picture-uri";
constexpr const char* kDarkKey = "picture-uri-dark";

struct GFree {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFree>;

// A missing schema would abort inside g_settings_new, so it is looked up first.
fw::Result<GObjectPtr<GSettings>> background_settings() {
  // The default source is null when no schemas are installed; TRUE makes the lookup search the
  // parent sources too.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source != nullptr ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
  if (schema == nullptr)
    return fw::Error{"This desktop has no wallpaper setting (org.gnome.desktop.background)."};
  // Using a key that the schema lacks aborts the program, so both are checked here, while the
  // schema reference is still held.
  const bool has_keys =
      g_settings_schema_has_key(schema, kLightKey) && g_settings_schema_has_key(schema, kDarkKey);
  g_settings_schema_unref(schema);
  if (!has_keys) return fw::Error{"This desktop's wallpaper setting has no picture for both styles."};
  return GObjectPtr<GSettings>(g_settings_new(kSchema));
}

class GSettingsWallpaper : public WallpaperSetting {
 public:
  fw::Result<std::string> current() override {
    auto settings = background_settings();
    if (!settings) return settings.error();
    GText uri(g_settings_get_string(settings.value().get(), kLightKey));
    if (uri == nullptr || *uri == '\0') return std::string();
    // A file address is recorded as its path; any other address the desktop had stays as it was.
    GText path(g_filename_from_uri(uri.get(), nullptr, nullptr));
    return std::string(path != nullptr ? path.get() : uri.get());
  }

  fw::Result<void> apply(const std::string& picture) override {
    auto settings = background_settings();
    if (!settings) return settings.error();
    std::string uri = picture;
    // Only an absolute path is converted: "/a/b c.png" is stored as a file address with its space
    // written as %20, while an empty string is stored as it is.
    if (!picture.empty() && picture.front() == '/') {
      GError* error = nullptr;
      GText converted(g_filename_to_uri(picture.c_str(), nullptr, &error));
      if (converted == nullptr) {
        fw::Error failed{error != nullptr ? error->message : "The picture's path is not usable."};
        g_clear_error(&error);
        return failed;
      }
      uri = converted.get();
    }
    GSettings* background = settings.value().get();
    // A set returns false when the key is not writable; a refusal on the light key leaves the dark
    // one untouched.
    if (!g_settings_set_string(background, kLightKey, uri.c_str()) ||
        !g_settings_set_string(background, kDarkKey, uri.c_str()))
      return fw::Error{"The desktop refused to change its wallpaper."};
    // Written through before the command answers, so the desktop and the next read see it.
    g_settings_sync();
    return fw::ok();
  }
};

}  // namespace

std::shared_ptr<WallpaperSetting> make_gsettings_wallpaper() {
  return std::make_shared<GSettingsWallpaper>();
}

}  // namespace tembrio::platform
