#include "tray/gtk_tray.hpp"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "tray/tray_protocol.hpp"

namespace fw::gtk {

namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr guint kReportDelaySeconds = 2;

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

constexpr const char* kMenuXml = R"XML(<node>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps"/>
      <arg type="a(ias)" name="removedProps"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision"/>
      <arg type="i" name="parent"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id"/>
      <arg type="u" name="timestamp"/>
    </signal>
  </interface>
</node>)XML";

GDBusInterfaceInfo* interface_info(const char* xml) {
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, nullptr);
  GDBusInterfaceInfo* info = g_dbus_interface_info_ref(node->interfaces[0]);
  g_dbus_node_info_unref(node);
  return info;
}

bool wanted(GVariant* names, const char* property) {
  if (names == nullptr || g_variant_n_children(names) == 0) return true;
  for (gsize i = 0; i < g_variant_n_children(names); ++i) {
    const char* name = nullptr;
    g_variant_get_child(names, i, "&s", &name);
    if (g_strcmp0(name, property) == 0) return true;
  }
  return false;
}

GVariant* pixmaps(const std::optional<Icon>& icon) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
  if (icon && icon->width > 0 && icon->height > 0) {
    const Bytes argb = tray::argb_network_order(*icon);
    g_variant_builder_add(&builder, "(ii@ay)", icon->width, icon->height,
                          g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1));
  }
  return g_variant_builder_end(&builder);
}

GdkPixbuf* pixbuf_of(const Icon& icon) {
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4);
  g_bytes_unref(bytes);
  return pixbuf;
}

class GtkTray final : public Tray {
 public:
  GtkTray(AppHandle& app, TrayConfig config, TrayIdentity identity)
      : app_(app), config_(std::move(config)), identity_(std::move(identity)), icon_(config_.icon) {
    for (std::size_t i = 0; i < config_.menu.size(); ++i)
      if (const auto& item = config_.menu[i])
        item->observe([this, i](const MenuItem&) {
          item_changed(i);
          return ok();
        });
    build_menu();
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    const bool watcher_running = bus_ != nullptr && export_item() && name_has_owner(kWatcherName);
    if (!watcher_running) show_status_icon();
    report_ = g_timeout_add_seconds(kReportDelaySeconds, &GtkTray::report_if_unseen, this);
  }

  ~GtkTray() override {
    for (const auto& item : config_.menu)
      if (item) item->observe(nullptr);
    if (report_ != 0) g_source_remove(report_);
    if (watch_ != 0) g_bus_unwatch_name(watch_);
    if (bus_ != nullptr) {
      if (item_object_ != 0) g_dbus_connection_unregister_object(bus_, item_object_);
      if (menu_object_ != 0) g_dbus_connection_unregister_object(bus_, menu_object_);
      g_object_unref(bus_);
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (status_icon_ != nullptr) g_object_unref(status_icon_);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (menu_ != nullptr) gtk_widget_destroy(menu_);
  }
  GtkTray(const GtkTray&) = delete;
  GtkTray& operator=(const GtkTray&) = delete;

  const std::string& id() const override { return config_.id; }

  Result<void> set_icon(std::optional<Icon> icon) override {
    if (icon && (icon->width <= 0 || icon->height <= 0 ||
                 icon->rgba.size() != static_cast<std::size_t>(icon->width) * icon->height * 4))
      return Error{"the tray image's pixels do not match its size"};
    icon_ = std::move(icon);
    emit_item_signal("NewIcon");
    update_status_icon_image();
    return ok();
  }

  Result<void> set_tooltip(const std::string& text) override {
    tooltip_ = text;
    emit_item_signal("NewToolTip");
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (status_icon_ != nullptr) gtk_status_icon_set_tooltip_text(status_icon_, text.c_str());
    G_GNUC_END_IGNORE_DEPRECATIONS
    return ok();
  }

 private:
  // --- the GTK menu, shown by the XEmbed icon and when a desktop asks the item for its menu

  void build_menu() {
    menu_ = gtk_menu_new();
    g_object_ref_sink(menu_);
    for (std::size_t i = 0; i < config_.menu.size(); ++i) {
      const auto& item = config_.menu[i];
      GtkWidget* widget =
          item ? gtk_menu_item_new_with_label(item->text().c_str()) : gtk_separator_menu_item_new();
      if (item) {
        gtk_widget_set_sensitive(widget, item->enabled());
        g_object_set_data(G_OBJECT(widget), "fw-index", GSIZE_TO_POINTER(i));
        g_signal_connect(widget, "activate", G_CALLBACK(&GtkTray::on_menu_activate), this);
      }
      gtk_menu_shell_append(GTK_MENU_SHELL(menu_), widget);
      gtk_widget_show(widget);
      widgets_.push_back(widget);
    }
  }

  static void on_menu_activate(GtkMenuItem* widget, gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    self->choose(GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(widget), "fw-index")));
  }

  void choose(std::size_t index) {
    if (index >= config_.menu.size() || !config_.menu[index] || !config_.menu[index]->enabled()) return;
    if (config_.on_menu_item) config_.on_menu_item(app_, config_.menu[index]->id());
  }

  void popup_menu() { gtk_menu_popup_at_pointer(GTK_MENU(menu_), nullptr); }

  void item_changed(std::size_t index) {
    const auto& item = config_.menu[index];
    gtk_menu_item_set_label(GTK_MENU_ITEM(widgets_[index]), item->text().c_str());
    gtk_widget_set_sensitive(widgets_[index], item->enabled());
    if (bus_ == nullptr || menu_object_ == 0) return;
    GVariantBuilder updated;
    g_variant_builder_init(&updated, G_VARIANT_TYPE("a(ia{sv})"));
    g_variant_builder_add(&updated, "(i@a{sv})", menu_id(index), menu_properties(index, nullptr));
    GVariantBuilder removed;
    g_variant_builder_init(&removed, G_VARIANT_TYPE("a(ias)"));
    g_dbus_connection_emit_signal(bus_, nullptr, kMenuPath, "com.canonical.dbusmenu",
                                  "ItemsPropertiesUpdated",
                                  g_variant_new("(a(ia{sv})a(ias))", &updated, &removed), nullptr);
  }

  // --- the StatusNotifierItem and its exported menu

  bool export_item() {
    static std::atomic<int> counter{0};
    bus_name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", bus_name_.c_str(), 4U /* do not queue */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply == nullptr) return false;
    g_variant_unref(reply);

    static const GDBusInterfaceVTable item_vtable{
        &GtkTray::on_item_call, &GtkTray::on_item_property, nullptr, {}};
    static const GDBusInterfaceVTable menu_vtable{
        &GtkTray::on_menu_call, &GtkTray::on_menu_property, nullptr, {}};
    static GDBusInterfaceInfo* item_info = interface_info(kItemXml);
    static GDBusInterfaceInfo* menu_info = interface_info(kMenuXml);
    item_object_ =
        g_dbus_connection_register_object(bus_, kItemPath, item_info, &item_vtable, this, nullptr, nullptr);
    menu_object_ =
        g_dbus_connection_register_object(bus_, kMenuPath, menu_info, &menu_vtable, this, nullptr, nullptr);
    if (item_object_ == 0 || menu_object_ == 0) return false;
    // Registers now when a watcher runs, and again whenever one (re)starts, as desktop panels do.
    watch_ = g_bus_watch_name_on_connection(bus_, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                            &GtkTray::on_watcher_appeared, nullptr, this, nullptr);
    return true;
  }

  bool name_has_owner(const char* name) {
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply == nullptr) return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned != FALSE;
  }

  static void on_watcher_appeared(GDBusConnection* bus, const gchar*, const gchar*, gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    g_dbus_connection_call(bus, kWatcherName, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
                           g_variant_new("(s)", self->bus_name_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                           nullptr, &GtkTray::on_registered, self);
  }

  static void on_registered(GObject* bus, GAsyncResult* result, gpointer self_ptr) {
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
    if (reply == nullptr) return;
    g_variant_unref(reply);
    auto* self = static_cast<GtkTray*>(self_ptr);
    self->registered_ = true;
    // The desktop shows the item now: one icon is enough.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (self->status_icon_ != nullptr) gtk_status_icon_set_visible(self->status_icon_, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }

  void emit_item_signal(const char* signal) {
    if (bus_ != nullptr && item_object_ != 0)
      g_dbus_connection_emit_signal(bus_, nullptr, kItemPath, "org.kde.StatusNotifierItem", signal, nullptr,
                                    nullptr);
  }

  static GVariant* on_item_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                    const gchar* property, GError** error, gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    const std::string_view p = property;
    if (p == "Category") return g_variant_new_string("ApplicationStatus");
    if (p == "Id") return g_variant_new_string(self->identity_.app_id.c_str());
    if (p == "Title") return g_variant_new_string(self->identity_.title.c_str());
    if (p == "Status") return g_variant_new_string("Active");
    if (p == "WindowId") return g_variant_new_int32(0);
    if (p == "IconPixmap") return pixmaps(self->icon_);
    if (p == "OverlayIconPixmap" || p == "AttentionIconPixmap") return pixmaps(std::nullopt);
    if (p == "IconThemePath" || p == "IconName" || p == "OverlayIconName" || p == "AttentionIconName" ||
        p == "AttentionMovieName")
      return g_variant_new_string("");
    if (p == "ToolTip")
      // The title is plain text for every host; the description could be read as markup, so it stays empty.
      return g_variant_new("(s@a(iiay)ss)", "", pixmaps(std::nullopt), self->tooltip_.c_str(), "");
    if (p == "ItemIsMenu") return g_variant_new_boolean(self->config_.menu_on_left_click ? TRUE : FALSE);
    if (p == "Menu") return g_variant_new_object_path(kMenuPath);
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property);
    return nullptr;
  }

  static void on_item_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                           GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    const std::string_view m = method;
    gint x = 0, y = 0;
    if (m != "Scroll") g_variant_get(parameters, "(ii)", &x, &y);
    g_dbus_method_invocation_return_value(invocation, nullptr);
    // Desktops report only the click point, in screen pixels.
    const TrayRect at{static_cast<double>(x), static_cast<double>(y), 0, 0};
    if (m == "Activate") {
      self->primary_click(at,
                          self->clicks_.is_double(tray::DoubleClickTimer::Clock::now(), double_click_time()));
    } else if (m == "SecondaryActivate") {
      self->icon_event({TrayIconEvent::Kind::Click, MouseButton::Middle, ButtonState::Up, at});
    } else if (m == "ContextMenu") {
      self->icon_event({TrayIconEvent::Kind::Click, MouseButton::Right, ButtonState::Up, at});
      self->popup_menu();
    }
  }

  static std::chrono::milliseconds double_click_time() {
    gint ms = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &ms, nullptr);
    return std::chrono::milliseconds(ms);
  }

  // What a desktop's primary activation is: a left click released, and the second within the
  // double-click time also a double click.
  void primary_click(TrayRect at, bool is_double) {
    icon_event({TrayIconEvent::Kind::Click, MouseButton::Left, ButtonState::Up, at});
    if (is_double) icon_event({TrayIconEvent::Kind::DoubleClick, MouseButton::Left, ButtonState::Up, at});
    if (config_.menu_on_left_click) popup_menu();
  }

  void icon_event(const TrayIconEvent& event) {
    if (config_.on_icon_event) config_.on_icon_event(app_, event);
  }

  static int menu_id(std::size_t index) { return static_cast<int>(index) + 1; }  // 0 is the root

  GVariant* menu_properties(std::size_t index, GVariant* names) const {
    GVariantBuilder props;
    g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
    const auto& item = config_.menu[index];
    if (!item) {
      if (wanted(names, "type"))
        g_variant_builder_add(&props, "{sv}", "type", g_variant_new_string("separator"));
    } else {
      if (wanted(names, "label"))
        g_variant_builder_add(&props, "{sv}", "label",
                              g_variant_new_string(tray::plain_menu_label(item->text()).c_str()));
      if (wanted(names, "enabled"))
        g_variant_builder_add(&props, "{sv}", "enabled",
                              g_variant_new_boolean(item->enabled() ? TRUE : FALSE));
    }
    if (wanted(names, "visible"))
      g_variant_builder_add(&props, "{sv}", "visible", g_variant_new_boolean(TRUE));
    return g_variant_builder_end(&props);
  }

  GVariant* menu_layout(int id, int depth, GVariant* names) const {
    GVariantBuilder children;
    g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
    if (id != 0) {
      const auto index = static_cast<std::size_t>(id - 1);
      return g_variant_new("(i@a{sv}@av)", id, menu_properties(index, names),
                           g_variant_builder_end(&children));
    }
    if (depth != 0)
      for (std::size_t i = 0; i < config_.menu.size(); ++i)
        g_variant_builder_add(&children, "v", menu_layout(menu_id(i), 0, names));
    GVariantBuilder root;
    g_variant_builder_init(&root, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&root, "{sv}", "children-display", g_variant_new_string("submenu"));
    return g_variant_new("(i@a{sv}@av)", 0, g_variant_builder_end(&root), g_variant_builder_end(&children));
  }

  bool known_id(int id) const { return id >= 0 && static_cast<std::size_t>(id) <= config_.menu.size(); }

  static GVariant* on_menu_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                    const gchar* property, GError** error, gpointer) {
    const std::string_view p = property;
    if (p == "Version") return g_variant_new_uint32(3);
    if (p == "TextDirection") return g_variant_new_string("ltr");
    if (p == "Status") return g_variant_new_string("normal");
    if (p == "IconThemePath") return g_variant_new_strv(nullptr, 0);
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property);
    return nullptr;
  }

  static void on_menu_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                           GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    const std::string_view m = method;
    auto unknown = [&](int id) {
      g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                            "no menu item %d", id);
    };
    if (m == "GetLayout") {
      gint parent = 0, depth = 0;
      GVariant* names = nullptr;
      g_variant_get(parameters, "(ii@as)", &parent, &depth, &names);
      if (!self->known_id(parent)) {
        unknown(parent);
      } else {
        g_dbus_method_invocation_return_value(
            invocation,
            g_variant_new("(u@(ia{sv}av))", self->revision_, self->menu_layout(parent, depth, names)));
      }
      g_variant_unref(names);
    } else if (m == "GetGroupProperties") {
      GVariant* ids = nullptr;
      GVariant* names = nullptr;
      g_variant_get(parameters, "(@ai@as)", &ids, &names);
      GVariantBuilder out;
      g_variant_builder_init(&out, G_VARIANT_TYPE("a(ia{sv})"));
      for (gsize i = 0; i < g_variant_n_children(ids); ++i) {
        gint id = 0;
        g_variant_get_child(ids, i, "i", &id);
        if (id >= 1 && self->known_id(id))
          g_variant_builder_add(&out, "(i@a{sv})", id,
                                self->menu_properties(static_cast<std::size_t>(id - 1), names));
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &out));
      g_variant_unref(ids);
      g_variant_unref(names);
    } else if (m == "GetProperty") {
      gint id = 0;
      const gchar* name = nullptr;
      g_variant_get(parameters, "(i&s)", &id, &name);
      GVariant* value = nullptr;
      if (id >= 1 && self->known_id(id)) {
        GVariant* props = self->menu_properties(static_cast<std::size_t>(id - 1), nullptr);
        value = g_variant_lookup_value(props, name, nullptr);
        g_variant_unref(g_variant_ref_sink(props));
      }
      if (value == nullptr) {
        unknown(id);
      } else {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
        g_variant_unref(value);
      }
    } else if (m == "Event") {
      gint id = 0;
      const gchar* event = nullptr;
      g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
      const bool clicked = g_strcmp0(event, "clicked") == 0;
      if (!self->known_id(id)) {
        unknown(id);
        return;
      }
      // Answered first: the item's handler may end the program.
      g_dbus_method_invocation_return_value(invocation, nullptr);
      if (clicked && id >= 1) self->choose(static_cast<std::size_t>(id - 1));
    } else if (m == "EventGroup") {
      GVariantIter* events = nullptr;
      g_variant_get(parameters, "(a(isvu))", &events);
      std::vector<std::size_t> chosen;
      GVariantBuilder errors;
      g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
      gint id = 0;
      const gchar* event = nullptr;
      while (g_variant_iter_next(events, "(i&svu)", &id, &event, nullptr, nullptr)) {
        if (!self->known_id(id))
          g_variant_builder_add(&errors, "i", id);
        else if (g_strcmp0(event, "clicked") == 0 && id >= 1)
          chosen.push_back(static_cast<std::size_t>(id - 1));
      }
      g_variant_iter_free(events);
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &errors));
      for (std::size_t index : chosen) self->choose(index);
    } else if (m == "AboutToShow") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
    } else if (m == "AboutToShowGroup") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(aiai)", nullptr, nullptr));
    } else {
      g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                            "no method %s", method);
    }
  }

  // --- the XEmbed icon, for desktops without a watcher

  void show_status_icon() {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    status_icon_ = gtk_status_icon_new();
    gtk_status_icon_set_title(status_icon_, identity_.title.c_str());
    g_signal_connect(status_icon_, "button-press-event", G_CALLBACK(&GtkTray::on_status_press), this);
    g_signal_connect(status_icon_, "button-release-event", G_CALLBACK(&GtkTray::on_status_release), this);
    g_signal_connect(status_icon_, "popup-menu", G_CALLBACK(&GtkTray::on_status_popup), this);
    G_GNUC_END_IGNORE_DEPRECATIONS
    update_status_icon_image();
  }

  void update_status_icon_image() {
    if (status_icon_ == nullptr) return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (icon_) {
      GdkPixbuf* pixbuf = pixbuf_of(*icon_);
      gtk_status_icon_set_from_pixbuf(status_icon_, pixbuf);
      g_object_unref(pixbuf);
    } else {
      gtk_status_icon_set_from_pixbuf(status_icon_, nullptr);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
  }

  // The icon's rectangle in physical pixels.
  TrayRect status_icon_rect() const {
    GdkRectangle area{};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (gtk_status_icon_get_geometry(status_icon_, nullptr, &area, nullptr) == FALSE) return {};
    G_GNUC_END_IGNORE_DEPRECATIONS
    int scale = 1;
    if (GdkMonitor* monitor = gdk_display_get_monitor_at_point(gdk_display_get_default(), area.x, area.y))
      scale = gdk_monitor_get_scale_factor(monitor);
    return {static_cast<double>(area.x) * scale, static_cast<double>(area.y) * scale,
            static_cast<double>(area.width) * scale, static_cast<double>(area.height) * scale};
  }

  static MouseButton button_of(guint button) {
    if (button == 2) return MouseButton::Middle;
    if (button == 3) return MouseButton::Right;
    return MouseButton::Left;
  }

  static gboolean on_status_press(GtkStatusIcon*, GdkEventButton* event, gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    const TrayRect rect = self->status_icon_rect();
    if (event->type == GDK_2BUTTON_PRESS)
      self->icon_event({TrayIconEvent::Kind::DoubleClick, button_of(event->button), ButtonState::Down, rect});
    else if (event->type == GDK_BUTTON_PRESS)
      self->icon_event({TrayIconEvent::Kind::Click, button_of(event->button), ButtonState::Down, rect});
    return FALSE;
  }

  static gboolean on_status_release(GtkStatusIcon*, GdkEventButton* event, gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    self->icon_event(
        {TrayIconEvent::Kind::Click, button_of(event->button), ButtonState::Up, self->status_icon_rect()});
    if (event->button == 1 && self->config_.menu_on_left_click) self->popup_menu();
    return FALSE;
  }

  static void on_status_popup(GtkStatusIcon*, guint, guint, gpointer self_ptr) {
    static_cast<GtkTray*>(self_ptr)->popup_menu();
  }

  // Said once, a moment after start: neither a watcher took the item nor an XEmbed tray the icon.
  static gboolean report_if_unseen(gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    self->report_ = 0;
    bool embedded = false;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    embedded = self->status_icon_ != nullptr && gtk_status_icon_is_embedded(self->status_icon_) != FALSE;
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (!self->registered_ && !embedded)
      std::fprintf(stderr, "no system tray is running: %s runs without its tray icon\n",
                   self->identity_.title.c_str());
    return G_SOURCE_REMOVE;
  }

  AppHandle& app_;
  TrayConfig config_;
  TrayIdentity identity_;
  std::optional<Icon> icon_;
  std::string tooltip_;
  GtkWidget* menu_ = nullptr;
  std::vector<GtkWidget*> widgets_;  // one per menu entry
  GDBusConnection* bus_ = nullptr;
  std::string bus_name_;
  guint item_object_ = 0;
  guint menu_object_ = 0;
  guint watch_ = 0;
  guint report_ = 0;
  guint32 revision_ = 1;
  bool registered_ = false;
  tray::DoubleClickTimer clicks_;
  GtkStatusIcon* status_icon_ = nullptr;
};

}  // namespace

std::unique_ptr<Tray> make_tray(AppHandle& app, TrayConfig config, TrayIdentity identity) {
  return std::make_unique<GtkTray>(app, std::move(config), std::move(identity));
}

}  // namespace fw::gtk
