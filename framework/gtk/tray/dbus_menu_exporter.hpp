#pragma once
// The tray menu exported on the session bus over com.canonical.dbusmenu, for desktops that draw the
// item's menu themselves. What it says comes from tray/menu_layout; this part speaks the bus.
#include <gio/gio.h>

#include <cstddef>
#include <functional>

#include "fw/tray.hpp"

namespace fw::gtk {

class DbusMenuExporter {
 public:
  static constexpr const char* kPath = "/MenuBar";

  // `choose` gets the index of a clicked entry; the menu outlives the exporter.
  DbusMenuExporter(const TrayMenu& menu, std::function<void(std::size_t)> choose);
  ~DbusMenuExporter();
  DbusMenuExporter(const DbusMenuExporter&) = delete;
  DbusMenuExporter& operator=(const DbusMenuExporter&) = delete;

  // Puts the menu at kPath on `bus`, which must outlive the exporter; false when the bus refuses it.
  bool export_on(GDBusConnection* bus);
  // Tells the desktop the entry's new text and enabled flag.
  void item_changed(std::size_t index);

 private:
  static GVariant* on_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar* property, GError** error, gpointer);
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);

  const TrayMenu& menu_;
  std::function<void(std::size_t)> choose_;
  GDBusConnection* bus_ = nullptr;
  guint object_ = 0;
  guint32 revision_ = 1;
};

}  // namespace fw::gtk
