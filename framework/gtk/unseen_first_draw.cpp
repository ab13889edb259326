#include "unseen_first_draw.hpp"

#include <utility>

namespace fw::gtk {

namespace {

// A view that never draws must not keep an invisible window mapped for long.
constexpr guint kTimeLimitMs = 10'000;
// Far enough off the left and top of any arrangement of monitors.
constexpr int kOffScreen = -30'000;

// The window centred on the primary monitor's work area (the first monitor when none is primary).
Position middle_of_screen(GtkWidget* window) {
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0)
    monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return {};
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(window), &width, &height);
  return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2};
}

}  // namespace

UnseenFirstDraw::UnseenFirstDraw(GtkWidget* window, WebKitWebView* view, std::optional<Position> home)
    : window_(window), view_(view), home_(home) {
  g_signal_connect(view_, "load-changed", G_CALLBACK(&UnseenFirstDraw::on_load_changed), this);
}

UnseenFirstDraw::~UnseenFirstDraw() { disconnect(); }

// Once the page has loaded while hidden, as before: the start of the program's other pages keeps the web
// process to itself until then.
void UnseenFirstDraw::begin() {
  mapped_ = true;
  accept_focus_ = gtk_window_get_accept_focus(GTK_WINDOW(window_));
  focus_on_map_ = gtk_window_get_focus_on_map(GTK_WINDOW(window_));
  opacity_ = gtk_widget_get_opacity(window_);
  gtk_window_set_accept_focus(GTK_WINDOW(window_), FALSE);
  gtk_window_set_focus_on_map(GTK_WINDOW(window_), FALSE);
  // Kept from the window manager, which would bring it onto a screen (and into its lists), it stays off
  // every screen; a compositor shows nothing of it either way at opacity 0.
  gtk_widget_realize(window_);
  gdk_window_set_override_redirect(gtk_widget_get_window(window_), TRUE);
  gtk_widget_set_opacity(window_, 0);
  gtk_window_move(GTK_WINDOW(window_), kOffScreen, kOffScreen);
  g_signal_connect_after(view_, "draw", G_CALLBACK(&UnseenFirstDraw::on_draw), this);
  time_limit_ = g_timeout_add(kTimeLimitMs, &UnseenFirstDraw::on_time_limit, this);
  gtk_widget_show(window_);
}

void UnseenFirstDraw::end() {
  if (!active_) return;
  active_ = false;
  disconnect();
  if (!mapped_) return;
  // Unmapped before it is handed back to the window manager: that takes effect at the next mapping.
  gtk_widget_hide(window_);
  gdk_window_set_override_redirect(gtk_widget_get_window(window_), FALSE);
  if (!placed_) {
    Position back = home_.value_or(Position{});
    if (!home_) back = middle_of_screen(window_);
    gtk_window_move(GTK_WINDOW(window_), back.x, back.y);
  }
  gtk_widget_set_opacity(window_, opacity_);
  gtk_window_set_focus_on_map(GTK_WINDOW(window_), focus_on_map_);
  gtk_window_set_accept_focus(GTK_WINDOW(window_), accept_focus_);
}

void UnseenFirstDraw::disconnect() {
  if (time_limit_ != 0) g_source_remove(std::exchange(time_limit_, 0U));
  if (drawn_ != 0) g_source_remove(std::exchange(drawn_, 0U));
  g_signal_handlers_disconnect_by_data(view_, this);
}

void UnseenFirstDraw::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self_ptr) {
  auto* self = static_cast<UnseenFirstDraw*>(self_ptr);
  if (event == WEBKIT_LOAD_FINISHED && !self->mapped_) self->begin();
}

gboolean UnseenFirstDraw::on_draw(GtkWidget*, cairo_t*, gpointer self_ptr) {
  // The window is unmapped once its first frame is done, not from inside it.
  auto* self = static_cast<UnseenFirstDraw*>(self_ptr);
  if (self->drawn_ == 0) self->drawn_ = g_idle_add(&UnseenFirstDraw::on_drawn, self);
  return FALSE;
}

gboolean UnseenFirstDraw::on_drawn(gpointer self_ptr) {
  auto* self = static_cast<UnseenFirstDraw*>(self_ptr);
  self->drawn_ = 0;
  self->end();
  return G_SOURCE_REMOVE;
}

gboolean UnseenFirstDraw::on_time_limit(gpointer self_ptr) {
  auto* self = static_cast<UnseenFirstDraw*>(self_ptr);
  self->time_limit_ = 0;
  self->end();
  return G_SOURCE_REMOVE;
}

}  // namespace fw::gtk
