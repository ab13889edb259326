/*
 * The constructor opens its own connection to the session bus, installs a filter that drops
 * incoming method calls, and then asks the bus for the given name. Calls sent to that name arrive
 * here and get no reply, so the caller's own time limit has to end the wait. The destructor closes
 * the connection, and the bus then releases the name.
 */
#pragma once
// Owns a service's bus name on a connection that swallows every call, like a daemon that hangs.
#include <gio/gio.h>
#include <gtest/gtest.h>

namespace tembrio::testing {

class SilentService {
 public:
  explicit SilentService(const char* bus_name) {
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    connection_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    EXPECT_NE(connection_, nullptr) << (error ? error->message : "");
    // Installed before the name is requested, so no call addressed to the name can arrive
    // unfiltered.
    g_dbus_connection_add_filter(connection_, &swallow_calls, nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", bus_name, 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        &error);
    EXPECT_NE(reply, nullptr) << (error ? error->message : "");
    if (reply != nullptr) g_variant_unref(reply);
  }
  ~SilentService() {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  SilentService(const SilentService&) = delete;
  SilentService& operator=(const SilentService&) = delete;

 private:
  static GDBusMessage* swallow_calls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer) {
    // Replies pass through, so the RequestName call above still completes. Returning null drops
    // the message, and the filter owns it by then, so it must be unreferenced here.
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
      g_object_unref(message);
      return nullptr;
    }
    return message;
  }
  GDBusConnection* connection_ = nullptr;
};

}  // namespace tembrio::testing
