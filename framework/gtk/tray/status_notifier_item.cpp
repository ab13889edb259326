/*
 * Publishes the tray icon as a D-Bus object and keeps it registered with whichever watcher owns
 * the well-known name. export_on must come first: it claims a bus name, registers the object and
 * starts watching for the watcher, whose appearance triggers an asynchronous registration. From
 * then on desktops pull the icon, tooltip and menu path through property reads, signals only tell
 * them to read again, and their method calls become click events. Watcher callbacks and desktop
 * calls arrive through the main loop, while the questions to the bus and the watcher block until
 * answered or timed out.
 */
#include "tray/status_notifier_item.hpp"

#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string_view>

namespace fw::gtk {

namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
// Watchers given only a bus name look for the item at this conventional path, so it stays the same
// and the bus name tells items apart.
constexpr const char* kItemPath = "/StatusNotifierItem";
// Asked when the main window closes: long enough for a busy watcher, short enough not to be felt.
constexpr gint kHostQueryTimeoutMs = 500;

// GDBus checks incoming calls and property reads against this description, so a member added here
// also needs its branch in on_call or on_property.
constexpr const char* kItemXml = R"XML(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)XML";

// Parsed on first use and then kept for the life of the process, shared by every item.
GDBusInterfaceInfo* item_interface() {
  static GDBusInterfaceInfo* info = [] {
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kItemXml, nullptr);
    // The interface belongs to the node, so it needs a reference of its own before the node is
    // released.
    GDBusInterfaceInfo* found = g_dbus_interface_info_ref(node->interfaces[0]);
    g_dbus_node_info_unref(node);
    return found;
  }();
  return info;
}

// Packs the icon as a list of images, each with width, height and pixel bytes. No icon, or one
// without area, gives an empty list, which still has the type the property promises.
GVariant* pixmaps(const std::optional<Icon>& icon) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
  if (icon && icon->width > 0 && icon->height > 0) {
    const Bytes argb = tray::argb_network_order(*icon);
    // The @ inserts a ready-made byte array. That array copies the pixels, so the local buffer may
    // go when the block ends.
    g_variant_builder_add(&builder, "(ii@ay)", icon->width, icon->height,
                          g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1));
  }
  return g_variant_builder_end(&builder);
}

// Read afresh for each primary click, so a changed desktop setting applies without a restart.
std::chrono::milliseconds double_click_time() {
  gint ms = 400;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &ms, nullptr);
  return std::chrono::milliseconds(ms);
}

}  // namespace

// Nothing touches the bus here. The look is kept by reference, so property reads see its present
// content.
StatusNotifierItem::StatusNotifierItem(TrayIdentity identity, const TrayLook& look, bool item_is_menu,
                                       TrayClicks clicks, std::function<void()> on_registered)
    : identity_(std::move(identity)),
      look_(look),
      item_is_menu_(item_is_menu),
      clicks_(std::move(clicks)),
      on_registered_(std::move(on_registered)),
      pending_(g_cancellable_new()) {}

StatusNotifierItem::~StatusNotifierItem() {
  // A registration still in flight now finishes with an error, so on_registered returns before it
  // touches the destroyed item.
  g_cancellable_cancel(pending_);
  g_object_unref(pending_);
  // The watch and the object both hold a bare pointer to this item, so both go before its memory
  // does. Ids of 0 mean export_on never got that far.
  if (watch_ != 0) g_bus_unwatch_name(watch_);
  if (object_ != 0) g_dbus_connection_unregister_object(bus_, object_);
}

bool StatusNotifierItem::export_on(GDBusConnection* bus, const char* menu_path) {
  bus_ = bus;
  menu_path_ = menu_path;
  static std::atomic<int> counter{0};
  // The counter keeps several trays in one process apart: process 4711 would claim names ending in
  // -4711-1 and then -4711-2.
  bus_name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  GVariant* reply = g_dbus_connection_call_sync(
      bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", bus_name_.c_str(), 4U /* do not queue */), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply == nullptr) return false;
  g_variant_unref(reply);

  // The empty slot is the property setter, as the interface declares its properties read-only.
  // GDBus keeps using the table after this call, hence static.
  static const GDBusInterfaceVTable vtable{
      &StatusNotifierItem::on_call, &StatusNotifierItem::on_property, nullptr, {}};
  object_ =
      g_dbus_connection_register_object(bus_, kItemPath, item_interface(), &vtable, this, nullptr, nullptr);
  if (object_ == 0) return false;
  // Registers now when a watcher runs, and again whenever one (re)starts, as desktop panels do.
  watch_ = g_bus_watch_name_on_connection(bus_, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                          &StatusNotifierItem::on_watcher_appeared,
                                          &StatusNotifierItem::on_watcher_vanished, this, nullptr);
  return true;
}

// Asks the bus directly because registered() cannot answer yet right after export_on: the watch
// reports only once the main loop runs. A failed call counts as no watcher.
bool StatusNotifierItem::watcher_running() const {
  GVariant* reply =
      g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", kWatcherName),
                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply == nullptr) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned != FALSE;
}

// The signals carry no data. A desktop reacts by reading the property again, so the look must be
// updated before this is called. Before a successful export it does nothing.
void StatusNotifierItem::emit(const char* signal) {
  if (object_ != 0)
    g_dbus_connection_emit_signal(bus_, nullptr, kItemPath, kItemInterface, signal, nullptr, nullptr);
}

// Being registered is not enough, since a watcher can run without any panel drawing its items. An
// unregistered item answers at once, without a bus call.
bool StatusNotifierItem::shown() const {
  if (!registered_) return false;
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus_, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", kWatcherName, "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NONE, kHostQueryTimeoutMs, nullptr, &error);
  if (reply == nullptr) {
    // A watcher gone since is no tray; one that cannot say (or is slow to) is taken to have a host.
    const bool gone = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
    g_error_free(error);
    return !gone;
  }
  GVariant* value = nullptr;
  // The reply wraps the property in a variant. Unpacking gives a new reference, released
  // separately from the reply.
  g_variant_get(reply, "(v)", &value);
  // An answer of an unexpected type counts as having a host, like a watcher that cannot say. The
  // type is checked first because g_variant_get_boolean accepts booleans only.
  const bool host =
      !g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) || g_variant_get_boolean(value) != FALSE;
  g_variant_unref(value);
  g_variant_unref(reply);
  return host;
}

// Also runs when a watcher restarts, since a new one knows nothing of earlier registrations. The
// call is asynchronous so that a slow watcher does not stall the interface.
void StatusNotifierItem::on_watcher_appeared(GDBusConnection* bus, const gchar*, const gchar*,
                                             gpointer self_ptr) {
  auto* self = static_cast<StatusNotifierItem*>(self_ptr);
  g_dbus_connection_call(bus, kWatcherName, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
                         g_variant_new("(s)", self->bus_name_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                         self->pending_, &StatusNotifierItem::on_registered, self);
}

void StatusNotifierItem::on_watcher_vanished(GDBusConnection*, const gchar*, gpointer self_ptr) {
  auto* self = static_cast<StatusNotifierItem*>(self_ptr);
  // From here shown() is false until a new watcher accepts the item.
  self->registered_ = false;
}

// The item counts as registered only once the watcher has replied, not when the request is sent.
void StatusNotifierItem::on_registered(GObject* bus, GAsyncResult* result, gpointer self_ptr) {
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
  // This return must stay ahead of any use of self_ptr, which may point to a destroyed item after
  // a cancelled call.
  if (reply == nullptr) return;  // refused, or the item is gone
  g_variant_unref(reply);
  auto* self = static_cast<StatusNotifierItem*>(self_ptr);
  self->registered_ = true;
  if (self->on_registered_) self->on_registered_();
}

// Answers from the current state at each read, so nothing has to be pushed to the desktop. The new
// variants pass to GDBus, which releases them.
GVariant* StatusNotifierItem::on_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                          const gchar* property, GError** error, gpointer self_ptr) {
  auto* self = static_cast<StatusNotifierItem*>(self_ptr);
  const std::string_view p = property;
  if (p == "Category") return g_variant_new_string("ApplicationStatus");
  if (p == "Id") return g_variant_new_string(self->identity_.app_id.c_str());
  if (p == "Title") return g_variant_new_string(self->identity_.title.c_str());
  if (p == "Status") return g_variant_new_string("Active");
  if (p == "WindowId") return g_variant_new_int32(0);
  if (p == "IconPixmap") return pixmaps(self->look_.icon);
  if (p == "OverlayIconPixmap" || p == "AttentionIconPixmap") return pixmaps(std::nullopt);
  if (p == "IconThemePath" || p == "IconName" || p == "OverlayIconName" || p == "AttentionIconName" ||
      p == "AttentionMovieName")
    return g_variant_new_string("");
  if (p == "ToolTip")
    // The title is plain text for every host; the description could be read as markup, so it stays empty.
    return g_variant_new("(s@a(iiay)ss)", "", pixmaps(std::nullopt), self->look_.tooltip.c_str(), "");
  // Tells the desktop that a primary click should open the menu. Desktops that send Activate all
  // the same get it from primary_click.
  if (p == "ItemIsMenu") return g_variant_new_boolean(self->item_is_menu_ ? TRUE : FALSE);
  if (p == "Menu") return g_variant_new_object_path(self->menu_path_.c_str());
  // GDBus expects an error to be set whenever the getter returns null.
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property);
  return nullptr;
}

void StatusNotifierItem::on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                 const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                                 gpointer self_ptr) {
  auto* self = static_cast<StatusNotifierItem*>(self_ptr);
  const std::string_view m = method;
  gint x = 0, y = 0;
  // Scroll carries a number and a string, which this format would not match. The other three
  // methods carry two integers.
  if (m != "Scroll") g_variant_get(parameters, "(ii)", &x, &y);
  // Answered before the program's handlers run, so a slow one does not keep the desktop waiting.
  // The coordinates are read first because the invocation owns the parameters and is given up
  // here.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // Desktops report only the click point, in screen pixels.
  const TrayRect at{static_cast<double>(x), static_cast<double>(y), 0, 0};
  if (m == "Activate") {
    self->primary_click(at);
  } else if (m == "SecondaryActivate") {
    self->clicks_.icon_event({TrayIconEvent::Kind::Click, MouseButton::Middle, ButtonState::Up, at});
  } else if (m == "ContextMenu") {
    // The program hears of the click before the menu opens. Scroll matches no branch, so it is
    // answered and otherwise ignored.
    self->clicks_.icon_event({TrayIconEvent::Kind::Click, MouseButton::Right, ButtonState::Up, at});
    self->clicks_.popup_menu();
  }
}

void StatusNotifierItem::primary_click(TrayRect at) {
  // Timed before the handlers run, so the time they take does not count. With a 400 ms limit,
  // activations at 0 and 250 ms give Click, Click, DoubleClick.
  const bool is_double = double_clicks_.is_double(tray::DoubleClickTimer::Clock::now(), double_click_time());
  clicks_.icon_event({TrayIconEvent::Kind::Click, MouseButton::Left, ButtonState::Up, at});
  if (is_double)
    clicks_.icon_event({TrayIconEvent::Kind::DoubleClick, MouseButton::Left, ButtonState::Up, at});
  if (item_is_menu_) clicks_.popup_menu();
}

}  // namespace fw::gtk
