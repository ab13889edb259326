// A desktop notification service for tests: owns org.freedesktop.Notifications on the session bus, offers
// actions and body markup, and prints each notification as one JSON line ("notified {...}") on standard
// output, with its icon and its text hints ("ready" once the name is held). A line "invoke <id> <action>" on
// standard input makes it report that action as a user's click would.
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// The object is registered here and ActionInvoked is sent from here; clients that match signals by
// path need the two to be the same.
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

constexpr const char* kXml = R"XML(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)XML";

GDBusConnection* bus = nullptr;
// Raised before use, so the first notification gets 1.
guint32 last_id = 0;

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  if (g_strcmp0(method, "GetCapabilities") == 0) {
    // The "^as" format takes a C array of strings and finds its end by the null.
    const gchar* caps[] = {"actions", "body", "body-markup", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
  } else if (g_strcmp0(method, "Notify") == 0) {
    // The strings are borrowed from `parameters` and not freed. The actions iterator and the hints
    // are handed over to this function, so both are released below.
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    GVariantIter* actions = nullptr;
    GVariant* hints = nullptr;
    gint32 timeout = 0;
    // The format has to follow the order and types of Notify's eight input arguments in the XML.
    g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                  &hints, &timeout);
    nlohmann::json line{
        {"id", ++last_id}, {"app", app}, {"icon", icon}, {"summary", summary}, {"body", body}};
    // Set even when there are no actions, so the test reads an empty array instead of a missing
    // key; the hints get an empty object for the same reason.
    line["actions"] = nlohmann::json::array();
    const gchar* action = nullptr;
    while (g_variant_iter_loop(actions, "&s", &action)) line["actions"].push_back(action);
    g_variant_iter_free(actions);
    line["hints"] = nlohmann::json::object();
    GVariantIter hint_iter;
    g_variant_iter_init(&hint_iter, hints);
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The loop releases each value when it moves on, so the text is copied into the JSON within
    // the turn. Hints of other types, such as numbers or image data, are passed over.
    while (g_variant_iter_loop(&hint_iter, "{&sv}", &key, &value))
      if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
        line["hints"][key] = g_variant_get_string(value, nullptr);
    g_variant_unref(hints);
    // dump() without an indent writes no line breaks and escapes those in the text, so a body of
    // several lines still makes one line of output.
    std::printf("notified %s\n", line.dump().c_str());
    std::fflush(stdout);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", last_id));
  } else if (g_strcmp0(method, "GetServerInformation") == 0) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "tests", "1", "1.2"));
  } else {
    // CloseNotification ends up here and gets an empty reply; no NotificationClosed signal
    // follows.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

gboolean on_input(GIOChannel* channel, GIOCondition, gpointer) {
  gchar* text = nullptr;
  // The end of input stops the server, so a test can end it by closing the pipe.
  if (g_io_channel_read_line(channel, &text, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) std::exit(0);
  std::istringstream words(text);
  g_free(text);
  std::string command, action;
  guint32 id = 0;
  // "invoke 3 open" gives the command "invoke", id 3 and action "open". Words end at spaces, so an
  // action key with a space in it would be cut short.
  words >> command >> id >> action;
  if (command == "invoke")
    g_dbus_connection_emit_signal(bus, nullptr, kPath, kInterface, "ActionInvoked",
                                  g_variant_new("(us)", id, action.c_str()), nullptr);
  // Keeps the watch in place for the next line; FALSE would remove it after the first.
  return TRUE;
}

}  // namespace

int main() {
  GError* error = nullptr;
  bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "no session bus: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kXml, nullptr);
  static const GDBusInterfaceVTable vtable{&on_call, nullptr, nullptr, {}};
  // Registered before the name is requested, so the object already answers when "ready" is
  // printed.
  g_dbus_connection_register_object(bus, kPath, node->interfaces[0], &vtable, nullptr, nullptr, nullptr);
  g_bus_own_name_on_connection(
      bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, gpointer) {
        std::printf("ready\n");
        std::fflush(stdout);
      },
      [](GDBusConnection*, const gchar*, gpointer) {
        // Also reached when another service holds the name already: the test then sees the process
        // exit with 1 and no "ready".
        std::fprintf(stderr, "the notification service name is taken\n");
        std::exit(1);
      },
      nullptr, nullptr);
  GIOChannel* input = g_io_channel_unix_new(0);
  // G_IO_HUP is watched as well, so a closed pipe wakes the handler even when no data is left to
  // read.
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), &on_input, nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}
