#pragma once
// The tray icon as a StatusNotifierItem on the session bus, registered with
// org.kde.StatusNotifierWatcher whenever one runs. It tells a double click from the desktop's single
// activations, follows whether the watcher still runs, and asks it whether a host draws items.
#include <gio/gio.h>

#include <string>

#include "fw/tray.hpp"
#include "tray/tray_parts.hpp"
#include "tray/tray_protocol.hpp"

namespace fw::gtk {

class StatusNotifierItem {
 public:
  // `look` outlives the item; `item_is_menu` says the left click opens the menu.
  StatusNotifierItem(TrayIdentity identity, const TrayLook& look, bool item_is_menu, TrayClicks clicks,
                     std::function<void()> on_registered);
  ~StatusNotifierItem();
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  // Takes a name of its own on `bus` (which must outlive the item), puts the item there with its menu at
  // `menu_path`, and registers with every watcher that runs now or later. False when the bus refuses.
  bool export_on(GDBusConnection* bus, const char* menu_path);
  // Whether a watcher owns its name on the bus at this moment.
  bool watcher_running() const;
  // A watcher took the item (and has not gone since).
  bool registered() const { return registered_; }
  // Registered, and the watcher says a host draws items; asked of the watcher at each call, waiting at
  // most a moment for its answer.
  bool shown() const;

  void icon_changed() { emit("NewIcon"); }
  void tooltip_changed() { emit("NewToolTip"); }

 private:
  void emit(const char* signal);
  // What a desktop's primary activation is: a left click released, and the second within the
  // double-click time also a double click.
  void primary_click(TrayRect at);

  static void on_watcher_appeared(GDBusConnection* bus, const gchar*, const gchar*, gpointer self);
  static void on_watcher_vanished(GDBusConnection*, const gchar*, gpointer self);
  static void on_registered(GObject* bus, GAsyncResult* result, gpointer self);
  static GVariant* on_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar* property, GError** error, gpointer self);
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);

  TrayIdentity identity_;
  const TrayLook& look_;
  bool item_is_menu_;
  TrayClicks clicks_;
  std::function<void()> on_registered_;
  std::string menu_path_;
  GDBusConnection* bus_ = nullptr;
  GCancellable* pending_ = nullptr;  // the calls in flight, cancelled when the item goes
  std::string bus_name_;
  guint object_ = 0;
  guint watch_ = 0;
  bool registered_ = false;
  tray::DoubleClickTimer double_clicks_;
};

}  // namespace fw::gtk
