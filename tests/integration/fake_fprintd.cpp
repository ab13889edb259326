// The desktop's fingerprint service for tests: owns net.reactivated.Fprint on the system bus (a private
// one: DBUS_SYSTEM_BUS_ADDRESS) with one reader, and prints each call it receives as a line
// ("call Claim", "call VerifyStart any", ...) on standard output ("ready" once the name is held).
//   --device=no        no reader (GetDefaultDevice fails with NoSuchDevice)
//   --fingers=N        enrolled fingers (0: ListEnrolledFingers fails with NoEnrolledPrints)
//   --claim=busy       Claim fails with AlreadyInUse
//   --verify=a,b,...   what each VerifyStart reports, in turn: match, no-match, retry (a scan to repeat,
//                      not done), wait (nothing: the user has to cancel); the last one repeats.
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Used both to register the reader's object and to send its signals, so GetDefaultDevice,
// GetDevices and VerifyStatus agree on the path.
constexpr const char* kDevicePath = "/net/reactivated/Fprint/Device/0";
constexpr const char* kXml = R"XML(<node>
  <interface name="net.reactivated.Fprint.Manager">
    <method name="GetDevices"><arg type="ao" direction="out"/></method>
    <method name="GetDefaultDevice"><arg type="o" direction="out"/></method>
  </interface>
  <interface name="net.reactivated.Fprint.Device">
    <method name="ListEnrolledFingers"><arg type="s" direction="in"/><arg type="as" direction="out"/></method>
    <method name="Claim"><arg type="s" direction="in"/></method>
    <method name="Release"/>
    <method name="VerifyStart"><arg type="s" direction="in"/></method>
    <method name="VerifyStop"/>
    <signal name="VerifyStatus"><arg type="s"/><arg type="b"/></signal>
    <signal name="VerifyFingerSelected"><arg type="s"/></signal>
  </interface>
</node>)XML";

// The first four fields and the list come from the command line; `next`, `claimed` and `verifying`
// change as calls arrive. Everything runs on the main loop's thread, so no lock guards it.
struct Script {
  bool device = true;
  int fingers = 1;
  bool busy = false;
  std::vector<std::string> verify{"match"};
  // Counts the scans made over the whole run. VerifyStart does not reset it, so a second
  // VerifyStart goes on where the first stopped.
  std::size_t next = 0;
  bool claimed = false;
  bool verifying = false;
};

Script script;
GDBusConnection* bus = nullptr;

// Standard output is usually a pipe here and would be buffered in blocks, so each line is flushed
// for the test to see it while the service runs.
void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void fail(GDBusMethodInvocation* invocation, const char* name, const char* text) {
  g_dbus_method_invocation_return_dbus_error(
      invocation, (std::string("net.reactivated.Fprint.Error.") + name).c_str(), text);
}

// `done` false tells the client that the same verification goes on. The null destination
// broadcasts the signal to whoever subscribed.
void report(const char* result, bool done) {
  g_dbus_connection_emit_signal(bus, nullptr, kDevicePath, "net.reactivated.Fprint.Device", "VerifyStatus",
                                g_variant_new("(sb)", result, done), nullptr);
}

// The reports of one VerifyStart, a moment after it, as a reader would send them.
gboolean scan(gpointer) {
  // The timer cannot be taken back once set, so a scan may come due after VerifyStop or Release;
  // it then reports nothing and uses up no step.
  if (!script.verifying) return G_SOURCE_REMOVE;
  // The index stops at the last step. With "no-match,match" the scans take steps 0, 1, 1, ...: one
  // miss, then matches for ever.
  const std::string& step = script.verify[std::min(script.next, script.verify.size() - 1)];
  ++script.next;
  if (step == "match") report("verify-match", true);
  if (step == "no-match") report("verify-no-match", true);
  // A retry sets up the next scan itself, so "retry,match" gives both reports under one
  // VerifyStart, about 50 ms apart. A "wait" step fits none of these tests and sets no timer, so
  // the verification stays open until the client stops it.
  if (step == "retry") {
    report("verify-retry-scan", false);
    g_timeout_add(50, scan, nullptr);
  }
  return G_SOURCE_REMOVE;
}

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  std::string line = std::string("call ") + method;
  // Only calls with a single string argument get it added to their line, and an empty string is
  // left off, so a Claim with an empty user name prints as plain "call Claim".
  if (g_variant_n_children(parameters) == 1 && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(s)"))) {
    const gchar* arg = nullptr;
    g_variant_get(parameters, "(&s)", &arg);
    if (*arg != '\0') line += std::string(" ") + arg;
  }
  // Printed before the call is judged, so refused calls show up too: with --claim=busy the test
  // still sees "call Claim".
  say(line);
  const std::string m = method;
  if (m == "GetDefaultDevice") {
    if (!script.device) return fail(invocation, "NoSuchDevice", "No devices available");
    return g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kDevicePath));
  }
  if (m == "GetDevices") {
    GVariantBuilder list;
    // The builder is given its full type, so with no reader it can still close as an empty array;
    // this call succeeds where GetDefaultDevice fails.
    g_variant_builder_init(&list, G_VARIANT_TYPE("ao"));
    if (script.device) g_variant_builder_add(&list, "o", kDevicePath);
    return g_dbus_method_invocation_return_value(invocation, g_variant_new("(ao)", &list));
  }
  if (m == "ListEnrolledFingers") {
    if (script.fingers == 0) return fail(invocation, "NoEnrolledPrints", "Failed to discover prints");
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("as"));
    const char* names[] = {"right-index-finger", "left-index-finger", "right-thumb"};
    // There are three names to give, so --fingers=5 lists three.
    for (int i = 0; i < script.fingers && i < 3; ++i) g_variant_builder_add(&list, "s", names[i]);
    return g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &list));
  }
  if (m == "Claim") {
    // A second Claim without a Release between is refused in the same way as a reader that is busy
    // from the start.
    if (script.busy || script.claimed) return fail(invocation, "AlreadyInUse", "Device was already claimed");
    script.claimed = true;
    return g_dbus_method_invocation_return_value(invocation, nullptr);
  }
  if (m == "Release") {
    if (!script.claimed) return fail(invocation, "ClaimDevice", "Device was not claimed before use");
    script.claimed = false;
    // Release also ends a running verification, which silences a scan that is still due.
    script.verifying = false;
    return g_dbus_method_invocation_return_value(invocation, nullptr);
  }
  if (m == "VerifyStart") {
    if (!script.claimed) return fail(invocation, "ClaimDevice", "Device was not claimed before use");
    // A match or a miss does not clear `verifying`; the client has to send VerifyStop before it
    // may start again.
    if (script.verifying) return fail(invocation, "AlreadyInUse", "Verification already in progress");
    script.verifying = true;
    // The scan runs from the main loop after this handler has returned, so the reply to
    // VerifyStart is handed over before any report.
    g_timeout_add(50, scan, nullptr);
    return g_dbus_method_invocation_return_value(invocation, nullptr);
  }
  if (m == "VerifyStop") {
    if (!script.verifying) return fail(invocation, "NoActionInProgress", "No verification in progress");
    script.verifying = false;
    return g_dbus_method_invocation_return_value(invocation, nullptr);
  }
  g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
}

// "retry,match" gives {"retry", "match"}. A comma at the end adds no part, while two commas in a
// row give an empty part between them.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--device=no") script.device = false;
    // 10 is the length of "--fingers=", as 9 below is that of "--verify=". Text that is not a
    // number reads as 0, which means no enrolled fingers.
    if (arg.rfind("--fingers=", 0) == 0) script.fingers = std::atoi(arg.c_str() + 10);
    if (arg == "--claim=busy") script.busy = true;
    if (arg.rfind("--verify=", 0) == 0) script.verify = split(arg.substr(9));
  }
  GError* error = nullptr;
  bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "no system bus: %s\n", error->message);
    return 1;
  }
  // The interfaces keep their order in the XML: 0 is the manager, 1 the device. Swapping them
  // there would put each on the other's path.
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kXml, nullptr);
  static const GDBusInterfaceVTable vtable{&on_call, nullptr, nullptr, {}};
  g_dbus_connection_register_object(bus, "/net/reactivated/Fprint/Manager", node->interfaces[0], &vtable,
                                    nullptr, nullptr, nullptr);
  g_dbus_connection_register_object(bus, kDevicePath, node->interfaces[1], &vtable, nullptr, nullptr,
                                    nullptr);
  // The name is asked for after both objects are registered, so a client that sees it, or a test
  // that reads "ready", can call at once.
  g_bus_own_name_on_connection(
      bus, "net.reactivated.Fprint", G_BUS_NAME_OWNER_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, gpointer) { say("ready"); },
      [](GDBusConnection*, const gchar*, gpointer) {
        std::fprintf(stderr, "the fingerprint service name is taken\n");
        std::exit(1);
      },
      nullptr, nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // Nothing quits this loop; the process ends by exit in the name handler or by being killed.
  g_main_loop_run(loop);
  return 0;
}
