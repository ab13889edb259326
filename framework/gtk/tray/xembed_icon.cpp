/*
 * Wraps a GtkStatusIcon and turns its button signals into the tray's click events, each with the
 * icon's rectangle at that moment. Its handlers let GTK carry on after a button event, because
 * GTK's own handling is what produces the popup-menu signal. Once hidden, the icon counts as not
 * embedded.
 */
#include "tray/xembed_icon.hpp"

namespace fw::gtk {

namespace {

// The bytes are copied and the pixbuf holds its own reference to them, so the icon may change
// afterwards. Rows are packed without padding: 32 pixels make 128 bytes. The caller releases the
// pixbuf.
GdkPixbuf* pixbuf_of(const Icon& icon) {
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4);
  g_bytes_unref(bytes);
  return pixbuf;
}

// X11 numbering, with 2 for the middle button and 3 for the right; any other number counts as
// left.
MouseButton button_of(guint button) {
  if (button == 2) return MouseButton::Middle;
  if (button == 3) return MouseButton::Right;
  return MouseButton::Left;
}

}  // namespace

// GtkStatusIcon is deprecated in GTK 3 but is the only XEmbed tray icon it has.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

XEmbedIcon::XEmbedIcon(const std::string& title, const std::optional<Icon>& icon, bool menu_on_left_click,
                       TrayClicks clicks)
    : menu_on_left_click_(menu_on_left_click), clicks_(std::move(clicks)), icon_(gtk_status_icon_new()) {
  gtk_status_icon_set_title(icon_, title.c_str());
  g_signal_connect(icon_, "button-press-event", G_CALLBACK(&XEmbedIcon::on_press), this);
  g_signal_connect(icon_, "button-release-event", G_CALLBACK(&XEmbedIcon::on_release), this);
  g_signal_connect(icon_, "popup-menu", G_CALLBACK(&XEmbedIcon::on_popup), this);
  set_image(icon);
}

XEmbedIcon::~XEmbedIcon() { g_object_unref(icon_); }

void XEmbedIcon::set_image(const std::optional<Icon>& icon) {
  if (icon) {
    GdkPixbuf* pixbuf = pixbuf_of(*icon);
    gtk_status_icon_set_from_pixbuf(icon_, pixbuf);
    // The status icon keeps a reference of its own.
    g_object_unref(pixbuf);
  } else {
    gtk_status_icon_set_from_pixbuf(icon_, nullptr);
  }
}

void XEmbedIcon::set_tooltip(const std::string& text) {
  gtk_status_icon_set_tooltip_text(icon_, text.c_str());
}

void XEmbedIcon::hide() { gtk_status_icon_set_visible(icon_, FALSE); }

bool XEmbedIcon::embedded() const {
  return gtk_status_icon_get_visible(icon_) != FALSE && gtk_status_icon_is_embedded(icon_) != FALSE;
}

// GDK reports the area in logical pixels, so it is multiplied by the monitor's scale: at scale 2,
// a 24 pixel icon at x 1900 becomes 48 pixels at x 3800. Without a known geometry the result is an
// empty rectangle.
TrayRect XEmbedIcon::rect() const {
  GdkRectangle area{};
  if (gtk_status_icon_get_geometry(icon_, nullptr, &area, nullptr) == FALSE) return {};
  int scale = 1;
  if (GdkMonitor* monitor = gdk_display_get_monitor_at_point(gdk_display_get_default(), area.x, area.y))
    scale = gdk_monitor_get_scale_factor(monitor);
  return {static_cast<double>(area.x) * scale, static_cast<double>(area.y) * scale,
          static_cast<double>(area.width) * scale, static_cast<double>(area.height) * scale};
}

// GDK sends an ordinary second press before the double one, so a double click arrives as Down, Up,
// Down, DoubleClick, Up. Triple presses are ignored.
gboolean XEmbedIcon::on_press(GtkStatusIcon*, GdkEventButton* event, gpointer self_ptr) {
  auto* self = static_cast<XEmbedIcon*>(self_ptr);
  const TrayRect at = self->rect();
  if (event->type == GDK_2BUTTON_PRESS)
    self->clicks_.icon_event(
        {TrayIconEvent::Kind::DoubleClick, button_of(event->button), ButtonState::Down, at});
  else if (event->type == GDK_BUTTON_PRESS)
    self->clicks_.icon_event({TrayIconEvent::Kind::Click, button_of(event->button), ButtonState::Down, at});
  // Returning TRUE would stop GTK here, and a right press would no longer lead to on_popup.
  return FALSE;
}

gboolean XEmbedIcon::on_release(GtkStatusIcon*, GdkEventButton* event, gpointer self_ptr) {
  auto* self = static_cast<XEmbedIcon*>(self_ptr);
  self->clicks_.icon_event(
      {TrayIconEvent::Kind::Click, button_of(event->button), ButtonState::Up, self->rect()});
  // Opens after the Up event, so the program hears of the click first.
  if (event->button == 1 && self->menu_on_left_click_) self->clicks_.popup_menu();
  return FALSE;
}

void XEmbedIcon::on_popup(GtkStatusIcon*, guint, guint, gpointer self_ptr) {
  static_cast<XEmbedIcon*>(self_ptr)->clicks_.popup_menu();
}

G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace fw::gtk
