// A media player for tests: owns "org.mpris.MediaPlayer2.<name>" on the session bus and answers Pause on
// /org/mpris/MediaPlayer2 as told: "play" pauses (printing "paused <epoch µs>"), "refuse" answers an
// error, "hang" never answers. Prints "ready" once the name is held.
//   mpris_player NAME play|refuse|hang
#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kXml = R"XML(<node>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Pause"/>
    <property name="PlaybackStatus" type="s" access="read"/>
  </interface>
</node>)XML";

// Set once in main before the loop runs, then only read by the handlers.
std::string mode;
bool playing = true;

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
             GDBusMethodInvocation* invocation, gpointer) {
  if (g_strcmp0(method, "Pause") != 0 || mode == "refuse") {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.mpris.MediaPlayer2.Error.Refused", "refused");
    return;
  }
  // Returning without a reply leaves the caller waiting until its own time limit, while this
  // process goes on serving other calls.
  if (mode == "hang") {
    g_object_ref(invocation);  // kept unanswered for ever
    return;
  }
  playing = false;
  // Printed and flushed before the reply, so the line is already in the pipe when the caller
  // learns that Pause worked.
  std::printf("paused %lld\n", static_cast<long long>(g_get_real_time()));
  std::fflush(stdout);
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

// Answers in each mode, "hang" included. Only a successful Pause clears `playing`, so the refusing
// and the hung player go on saying "Playing".
GVariant* on_get(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GError**,
                 gpointer) {
  return g_variant_new_string(playing ? "Playing" : "Paused");
}

void on_acquired(GDBusConnection*, const gchar*, gpointer) {
  std::printf("ready\n");
  std::fflush(stdout);
}

// Runs when the name cannot be had or is lost later. Quitting the loop lets main return 1.
void on_lost(GDBusConnection*, const gchar* name, gpointer loop) {
  std::fprintf(stderr, "could not own %s\n", name);
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mpris_player NAME play|refuse|hang\n");
    return 2;
  }
  mode = argv[2];
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "no session bus: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kXml, nullptr);
  static const GDBusInterfaceVTable vtable = {on_call, on_get, nullptr, {}};
  g_dbus_connection_register_object(bus, "/org/mpris/MediaPlayer2", node->interfaces[0], &vtable, nullptr,
                                    nullptr, nullptr);
  const std::string name = std::string("org.mpris.MediaPlayer2.") + argv[1];
  // Without queueing, a second player of the same name fails at once instead of waiting for the
  // first to leave. The loop is passed along for on_lost, so it has to exist by now.
  g_bus_own_name_on_connection(bus, name.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, on_acquired, on_lost,
                               loop, nullptr);
  g_main_loop_run(loop);
  // Only on_lost ends the loop, so getting here is a failure.
  return 1;
}
