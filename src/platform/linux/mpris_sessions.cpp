/*
 * Finds media players by their names on the session bus and asks a chosen one to pause. A caller
 * takes a name from players and passes it to pause; each call gets the bus for itself and blocks
 * for a limited time, and nothing is remembered in between. Failures come back as errors carrying
 * GLib's text.
 */
#include "src/platform/linux/mpris_sessions.hpp"

#include <gio/gio.h>

#include <string_view>

#include "src/platform/linux/gobject_ptr.hpp"

namespace tembrio::platform {

namespace {

// The final dot matters: "org.mpris.MediaPlayer2.demo" matches, the bare "org.mpris.MediaPlayer2"
// does not.
constexpr std::string_view kPlayerPrefix = "org.mpris.MediaPlayer2.";
constexpr int kListLimitMs = 2000;

// The error's text, the error freed.
std::string take_error_text(GError*& error) {
  // The text is copied before the error is freed; the caller's pointer is then reset to null.
  std::string text = error != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return text;
}

fw::Result<GObjectPtr<GDBusConnection>> session_bus() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr)
    return fw::Error{"There is no session bus to find media players on: " + take_error_text(error)};
  // g_bus_get_sync returns a reference to a shared connection, so this pointer gives back one
  // reference and does not close the bus.
  return GObjectPtr<GDBusConnection>(bus);
}

class MprisSessions : public MediaSessions {
 public:
  fw::Result<std::vector<std::string>> players() override {
    auto bus = session_bus();
    if (!bus) return bus.error();
    GError* error = nullptr;
    // Giving the reply type turns an answer of another shape into an error, so the unpacking below
    // can rely on "(as)".
    GVariant* reply = g_dbus_connection_call_sync(
        bus.value().get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "ListNames", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, kListLimitMs, nullptr, &error);
    if (reply == nullptr)
      return fw::Error{"The session bus did not list its media players: " + take_error_text(error)};
    std::vector<std::string> players;
    GVariantIter* names = nullptr;
    const gchar* name = nullptr;
    g_variant_get(reply, "(as)", &names);
    // "&s" lends a pointer into the reply, so each matching name is copied into the vector before
    // the reply is released.
    while (g_variant_iter_next(names, "&s", &name)) {
      if (std::string_view(name).starts_with(kPlayerPrefix)) players.emplace_back(name);
    }
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return players;
  }

  fw::Result<void> pause(const std::string& player, std::chrono::milliseconds limit) override {
    auto bus = session_bus();
    if (!bus) return bus.error();
    GError* error = nullptr;
    // NO_AUTO_START keeps the bus from launching a player that has quit since it was listed; the
    // call then fails instead.
    GVariant* reply = g_dbus_connection_call_sync(bus.value().get(), player.c_str(),
                                                  "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player",
                                                  "Pause", nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                  static_cast<int>(limit.count()), nullptr, &error);
    if (reply == nullptr) return fw::Error{take_error_text(error)};
    // The reply's content is not used: getting one at all means that the player accepted the call.
    g_variant_unref(reply);
    return fw::ok();
  }
};

}  // namespace

std::shared_ptr<MediaSessions> make_mpris_sessions() { return std::make_shared<MprisSessions>(); }

}  // namespace tembrio::platform
