/*
 * Answers D-Bus calls about the tray menu by translating between the bus's integer ids and indexes
 * into the menu. After export_on registers the object, GDBus sends method calls to on_call and
 * property reads to on_property, with the exporter as user data. Layout and entry properties are
 * computed afresh from the live menu for each request, then packed into variants by the helpers
 * here. Clicks travel the other way, through the choose callback, after the bus has had its reply.
 * item_changed pushes a single entry's properties without being asked, and is silent until the
 * export has succeeded.
 */
#include "tray/dbus_menu_exporter.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "tray/menu_layout.hpp"

namespace fw::gtk {

namespace {

constexpr const char* kInterface = "com.canonical.dbusmenu";

// GDBus checks incoming arguments against these signatures before on_call runs, and the format
// strings there rely on that. Change a signature here and its unpacking and reply formats must
// change with it.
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

GDBusInterfaceInfo* menu_interface() {
  // Parsed once, on first use, and kept for the life of the process. The interface belongs to the
  // node, so it needs its own reference before the node is released.
  static GDBusInterfaceInfo* info = [] {
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kMenuXml, nullptr);
    GDBusInterfaceInfo* found = g_dbus_interface_info_ref(node->interfaces[0]);
    g_dbus_node_info_unref(node);
    return found;
  }();
  return info;
}

tray::PropertyFilter filter_of(GVariant* names) {
  tray::PropertyFilter wanted;
  // A null list gives an empty filter. The names are borrowed from the variant, which must
  // therefore stay alive during the loop.
  for (gsize i = 0; names != nullptr && i < g_variant_n_children(names); ++i) {
    const char* name = nullptr;
    g_variant_get_child(names, i, "&s", &name);
    wanted.emplace_back(name);
  }
  return wanted;
}

GVariant* properties_value(const tray::MenuProperties& props) {
  GVariantBuilder out;
  g_variant_builder_init(&out, G_VARIANT_TYPE("a{sv}"));
  for (const auto& [name, value] : props) {
    // Anything that isn't a bool is read as a string, so a further type in the property variant
    // needs its own branch here; std::get would throw on it. The result is a floating dictionary,
    // which the caller has to pack or sink.
    GVariant* v = std::holds_alternative<bool>(value)
                      ? g_variant_new_boolean(std::get<bool>(value) ? TRUE : FALSE)
                      : g_variant_new_string(std::get<std::string>(value).c_str());
    g_variant_builder_add(&out, "{sv}", name.c_str(), v);
  }
  return g_variant_builder_end(&out);
}

GVariant* layout_value(const tray::MenuLayoutNode& node) {
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  // Children are built first and each is wrapped in a variant, because a D-Bus signature cannot
  // describe a recursive type. A leaf ends as its id, its properties and an empty array. The depth
  // limit was already applied when the node tree was made, so this packs whatever it is given.
  for (const auto& child : node.children) g_variant_builder_add(&children, "v", layout_value(child));
  return g_variant_new("(i@a{sv}@av)", node.id, properties_value(node.properties),
                       g_variant_builder_end(&children));
}

}  // namespace

DbusMenuExporter::DbusMenuExporter(const TrayMenu& menu, std::function<void(std::size_t)> choose)
    : menu_(menu), choose_(std::move(choose)) {}

DbusMenuExporter::~DbusMenuExporter() {
  // The registration holds this object as user data, so it has to end first. An id of 0 means
  // there is none, as after a refused export.
  if (object_ != 0) g_dbus_connection_unregister_object(bus_, object_);
}

bool DbusMenuExporter::export_on(GDBusConnection* bus) {
  static const GDBusInterfaceVTable vtable{
      &DbusMenuExporter::on_call, &DbusMenuExporter::on_property, nullptr, {}};
  bus_ = bus;
  // The null third entry in the table above means no property can be written. A refusal leaves
  // object_ at 0, which turns item_changed and the destructor's unregistering into no-ops.
  object_ = g_dbus_connection_register_object(bus_, kPath, menu_interface(), &vtable, this, nullptr, nullptr);
  return object_ != 0;
}

void DbusMenuExporter::item_changed(std::size_t index) {
  if (object_ == 0) return;
  GVariantBuilder updated;
  g_variant_builder_init(&updated, G_VARIANT_TYPE("a(ia{sv})"));
  // The index is not checked, so it must be below the menu's size. The empty filter asks for the
  // properties without narrowing them by name.
  g_variant_builder_add(&updated, "(i@a{sv})", tray::menu_entry_id(index),
                        properties_value(tray::menu_entry_properties(menu_[index].get(), {})));
  // Nothing is removed, but the signal's signature demands this second list, so it is sent empty.
  // The null destination makes the signal a broadcast.
  GVariantBuilder removed;
  g_variant_builder_init(&removed, G_VARIANT_TYPE("a(ias)"));
  g_dbus_connection_emit_signal(bus_, nullptr, kPath, kInterface, "ItemsPropertiesUpdated",
                                g_variant_new("(a(ia{sv})a(ias))", &updated, &removed), nullptr);
}

GVariant* DbusMenuExporter::on_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                        const gchar* property, GError** error, gpointer) {
  const std::string_view p = property;
  if (p == "Version") return g_variant_new_uint32(3);
  if (p == "TextDirection") return g_variant_new_string("ltr");
  if (p == "Status") return g_variant_new_string("normal");
  if (p == "IconThemePath") return g_variant_new_strv(nullptr, 0);
  // GDBus requires a getter that returns null to set the error as well.
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property);
  return nullptr;
}

void DbusMenuExporter::on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                               gpointer self_ptr) {
  // Each path below must answer the invocation exactly once, since the return functions take
  // ownership of it. The unknown helper counts as that answer.
  auto* self = static_cast<DbusMenuExporter*>(self_ptr);
  const std::size_t entries = self->menu_.size();
  const std::string_view m = method;
  auto unknown = [&](int id) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                          "no menu item %d", id);
  };
  if (m == "GetLayout") {
    gint parent = 0, depth = 0;
    GVariant* names = nullptr;
    g_variant_get(parameters, "(ii@as)", &parent, &depth, &names);
    if (!tray::is_menu_id(parent, entries)) {
      unknown(parent);
    } else {
      // The floating layout is absorbed by the reply tuple, whereas names is a reference of our
      // own and is released on both paths.
      GVariant* layout = layout_value(tray::menu_layout(self->menu_, parent, depth, filter_of(names)));
      g_dbus_method_invocation_return_value(invocation,
                                            g_variant_new("(u@(ia{sv}av))", self->revision_, layout));
    }
    g_variant_unref(names);
  } else if (m == "GetGroupProperties") {
    GVariant* ids = nullptr;
    GVariant* names = nullptr;
    g_variant_get(parameters, "(@ai@as)", &ids, &names);
    const tray::PropertyFilter wanted = filter_of(names);
    GVariantBuilder out;
    g_variant_builder_init(&out, G_VARIANT_TYPE("a(ia{sv})"));
    for (gsize i = 0; i < g_variant_n_children(ids); ++i) {
      gint id = 0;
      g_variant_get_child(ids, i, "i", &id);
      // Ids without an entry are left out and the call still succeeds: if one of three ids is
      // unknown, the reply lists the other two.
      if (auto index = tray::menu_entry_index(id, entries))
        g_variant_builder_add(
            &out, "(i@a{sv})", id,
            properties_value(tray::menu_entry_properties(self->menu_[*index].get(), wanted)));
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &out));
    g_variant_unref(ids);
    g_variant_unref(names);
  } else if (m == "GetProperty") {
    gint id = 0;
    const gchar* name = nullptr;
    g_variant_get(parameters, "(i&s)", &id, &name);
    GVariant* value = nullptr;
    if (auto index = tray::menu_entry_index(id, entries)) {
      GVariant* props = properties_value(tray::menu_entry_properties(self->menu_[*index].get(), {}));
      value = g_variant_lookup_value(props, name, nullptr);
      // The lookup returned its own reference, so the value outlives the dictionary. Sinking
      // before the unref is what frees a dictionary that is still floating.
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
    // The nulls skip the event's data and timestamp, which are not used.
    g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
    const bool clicked = g_strcmp0(event, "clicked") == 0;
    if (!tray::is_menu_id(id, entries)) {
      unknown(id);
      return;
    }
    // Answered first: the item's handler may end the program.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    // A valid id that maps to no entry, or an event other than "clicked", has been acknowledged
    // above and has no further effect.
    if (auto index = tray::menu_entry_index(id, entries); clicked && index) self->choose_(*index);
  } else if (m == "EventGroup") {
    GVariantIter* events = nullptr;
    g_variant_get(parameters, "(a(isvu))", &events);
    // Clicks are gathered first so that the reply goes out before any handler runs. With one valid
    // click and one event for an id that is_menu_id rejects, the reply names the rejected id and
    // the valid click is still carried out, in the order received.
    std::vector<std::size_t> chosen;
    GVariantBuilder errors;
    g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
    gint id = 0;
    const gchar* event = nullptr;
    while (g_variant_iter_next(events, "(i&svu)", &id, &event, nullptr, nullptr)) {
      if (!tray::is_menu_id(id, entries))
        g_variant_builder_add(&errors, "i", id);
      else if (auto index = tray::menu_entry_index(id, entries); index && g_strcmp0(event, "clicked") == 0)
        chosen.push_back(*index);
    }
    g_variant_iter_free(events);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &errors));
    for (std::size_t index : chosen) self->choose_(index);
  } else if (m == "AboutToShow") {
    // Says that no update is needed whatever the id, as GetLayout reads the current menu each
    // time.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
  } else if (m == "AboutToShowGroup") {
    // A null builder packs as an empty array, so both lists are empty: no updates and no errors.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(aiai)", nullptr, nullptr));
  } else {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                          "no method %s", method);
  }
}

}  // namespace fw::gtk
