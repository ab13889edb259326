#pragma once
// The tray icon for desktops without a StatusNotifier watcher: an XEmbed tray icon (GtkStatusIcon),
// which reports real presses and the icon's rectangle.
#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "fw/tray.hpp"
#include "tray/tray_parts.hpp"

namespace fw::gtk {

class XEmbedIcon {
 public:
  // `menu_on_left_click`: a released left button opens the menu.
  XEmbedIcon(const std::string& title, const std::optional<Icon>& icon, bool menu_on_left_click,
             TrayClicks clicks);
  ~XEmbedIcon();
  XEmbedIcon(const XEmbedIcon&) = delete;
  XEmbedIcon& operator=(const XEmbedIcon&) = delete;

  // None clears the image.
  void set_image(const std::optional<Icon>& icon);
  void set_tooltip(const std::string& text);
  // Another host shows the tray now: one icon is enough.
  void hide();
  // Whether an XEmbed tray holds the icon now.
  bool embedded() const;

 private:
  // The icon's rectangle in physical pixels.
  TrayRect rect() const;
  static gboolean on_press(GtkStatusIcon*, GdkEventButton* event, gpointer self);
  static gboolean on_release(GtkStatusIcon*, GdkEventButton* event, gpointer self);
  static void on_popup(GtkStatusIcon*, guint, guint, gpointer self);

  bool menu_on_left_click_;
  TrayClicks clicks_;
  GtkStatusIcon* icon_ = nullptr;
};

}  // namespace fw::gtk
