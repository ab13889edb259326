// The notification plugin on the freedesktop notification service (org.freedesktop.Notifications on the
// session bus), through GDBus. Reports are taken only from the service's own name. Each notification
// carries the program's icon and desktop entry, as the plugin's settings name them.
#include <gio/gio.h>

#include <memory>
#include <string>
#include <utility>

#include "plugins/notification/notification_plugin.hpp"

namespace fw::plugins {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// A call unanswered for five seconds ends as a null reply with an error, so its callback still
// runs.
constexpr int kCallTimeoutMs = 5000;

template <class T>
struct Pending {
  std::function<void(Result<T>)> done;
};

// Takes ownership of the error and frees it after copying its message, so the caller must not use
// it afterwards. A null error gives, for example, "no session bus: unknown error".
std::string error_text(GError* error, const char* what) {
  std::string text = std::string(what) + ": " + (error != nullptr ? error->message : "unknown error");
  if (error != nullptr) g_error_free(error);
  return text;
}

class DesktopNotificationServer final : public NotificationServer {
 public:
  DesktopNotificationServer(std::string app_name, NotificationIdentity identity)
      : app_name_(std::move(app_name)), identity_(std::move(identity)) {
    GError* error = nullptr;
    // Blocks until the bus is connected or refused. A refusal doesn't throw: the text is kept, and
    // features and show hand it to their callers.
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus_ == nullptr) bus_error_ = error_text(error, "no session bus");
  }
  ~DesktopNotificationServer() override {
    if (bus_ == nullptr) return;
    // The subscriptions carry this object as user data, so they must end before it does. The
    // connection is shared within the process; the unref gives up just this object's hold on it.
    for (guint id : subscriptions_) g_dbus_connection_signal_unsubscribe(bus_, id);
    g_object_unref(bus_);
  }
  DesktopNotificationServer(const DesktopNotificationServer&) = delete;
  DesktopNotificationServer& operator=(const DesktopNotificationServer&) = delete;

  void on_reports(std::function<void(std::uint32_t, const std::string&)> action,
                  std::function<void(std::uint32_t)> closed) override {
    // The callbacks are stored before subscribing, so the first signal already finds them. Call
    // this once: a second call would add another pair of subscriptions, and each signal would then
    // be reported twice.
    action_ = std::move(action);
    closed_ = std::move(closed);
    if (bus_ == nullptr) return;
    // A well-known sender name is matched against its current owner, so no other program can click.
    subscriptions_.push_back(g_dbus_connection_signal_subscribe(bus_, kService, kInterface, "ActionInvoked",
                                                                kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                                &on_signal, this, nullptr));
    subscriptions_.push_back(
        g_dbus_connection_signal_subscribe(bus_, kService, kInterface, "NotificationClosed", kPath, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, &on_signal, this, nullptr));
  }

  void features(std::function<void(Result<ServerFeatures>)> done) override {
    // Without a bus the callback runs at once, inside this call; otherwise it runs later from the
    // main loop. Callers must cope with both orders.
    if (bus_ == nullptr) return done(Error{bus_error_});
    auto pending = std::make_unique<Pending<ServerFeatures>>(Pending<ServerFeatures>{std::move(done)});
    g_dbus_connection_call(bus_, kService, kPath, kInterface, "GetCapabilities", nullptr,
                           G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                           &on_capabilities, pending.release());
  }

  void show(const DesktopNotification& notification,
            std::function<void(Result<std::uint32_t>)> done) override {
    if (bus_ == nullptr) return done(Error{bus_error_});
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // The service expects one flat list with ids and titles alternating, so actions "open"/"Open"
    // and "later"/"Later" become four strings in that order.
    for (const auto& action : notification.actions) {
      g_variant_builder_add(&actions, "s", action.id.c_str());
      g_variant_builder_add(&actions, "s", action.title.c_str());
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    if (!identity_.desktop_entry.empty())
      g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                            g_variant_new_string(identity_.desktop_entry.c_str()));
    // Following the notification specification, 0 means that no earlier notification is replaced
    // and -1 leaves the display time to the service. g_variant_new consumes both builders, and the
    // call takes over the floating tuple, so nothing is left to free here.
    GVariant* args =
        g_variant_new("(susssasa{sv}i)", app_name_.c_str(), 0U, identity_.icon.c_str(),
                      notification.summary.c_str(), notification.body.c_str(), &actions, &hints, -1);
    auto pending = std::make_unique<Pending<std::uint32_t>>(Pending<std::uint32_t>{std::move(done)});
    g_dbus_connection_call(bus_, kService, kPath, kInterface, "Notify", args, G_VARIANT_TYPE("(u)"),
                           G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &on_notified, pending.release());
  }

 private:
  static void on_capabilities(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Pending<ServerFeatures>> pending(static_cast<Pending<ServerFeatures>*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr)
      return pending->done(Error{error_text(error, "the notification service did not answer")});
    ServerFeatures features;
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    const gchar* name = nullptr;
    // The names point into the reply, so they are compared before it is released. Capabilities
    // other than these two are ignored.
    while (g_variant_iter_loop(names, "&s", &name)) {
      if (g_strcmp0(name, "actions") == 0) features.actions = true;
      if (g_strcmp0(name, "body-markup") == 0) features.body_markup = true;
    }
    g_variant_iter_free(names);
    g_variant_unref(reply);
    pending->done(features);
  }

  static void on_notified(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Pending<std::uint32_t>> pending(static_cast<Pending<std::uint32_t>*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr) return pending->done(Error{error_text(error, "the notification was not shown")});
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    // This id is the one that later "ActionInvoked" and "NotificationClosed" signals carry, which
    // lets the receiver match a report to its notification.
    pending->done(static_cast<std::uint32_t>(id));
  }

  // Serves both subscriptions and tells them apart by signal name. The argument types are checked
  // first because g_variant_get requires a matching format; a signal of another shape is dropped.
  static void on_signal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal,
                        GVariant* parameters, gpointer data) {
    auto* self = static_cast<DesktopNotificationServer*>(data);
    if (g_strcmp0(signal, "ActionInvoked") == 0 && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
      guint32 id = 0;
      const gchar* action = nullptr;
      g_variant_get(parameters, "(u&s)", &id, &action);
      // The action text is borrowed from the signal's parameters, but the callback takes a
      // std::string, so it receives its own copy for the length of the call.
      if (self->action_) self->action_(id, action);
    } else if (g_strcmp0(signal, "NotificationClosed") == 0 &&
               g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
      guint32 id = 0;
      guint32 reason = 0;
      g_variant_get(parameters, "(uu)", &id, &reason);
      // The closing reason is unpacked because the format covers the whole tuple; the callback
      // gets the id alone.
      if (self->closed_) self->closed_(id);
    }
  }

  std::string app_name_;
  NotificationIdentity identity_;
  GDBusConnection* bus_ = nullptr;
  std::string bus_error_;
  std::vector<guint> subscriptions_;
  std::function<void(std::uint32_t, const std::string&)> action_;
  std::function<void(std::uint32_t)> closed_;
};

// The service is reached once the app exists, so the notifications carry the product's name and identity.
class DesktopNotificationPlugin final : public Plugin {
 public:
  std::string name() const override { return kNotificationName; }
  Result<void> initialize(AppHandle& app) override {
    const Json& plugins = app.context().plugins;
    // Missing settings, or a plugins value that isn't an object, become an empty object, so the
    // identity is read the same way in either case.
    const Json settings = plugins.is_object() && plugins.contains(kNotificationName)
                              ? plugins[kNotificationName]
                              : Json::object();
    inner_ = std::make_unique<NotificationPlugin>(std::make_unique<DesktopNotificationServer>(
        app.context().product_name, read_notification_identity(settings)));
    return inner_->initialize(app);
  }
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override {
    // Before initialize has run there is no inner plugin, and the command is reported as not
    // handled.
    return inner_ != nullptr && inner_->handle(app, call, command, admission);
  }

 private:
  std::unique_ptr<NotificationPlugin> inner_;
};

}  // namespace

std::unique_ptr<Plugin> notification() { return std::make_unique<DesktopNotificationPlugin>(); }

}  // namespace fw::plugins
