#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>

#include "fw/window.hpp"

namespace fw::gtk {

// A hidden window's first drawing, done at once and out of sight. A web view that has never been on screen
// pays the engine's first drawing of its page (a few hundred milliseconds on a loaded machine) when it is
// first shown; this maps the window once its page has loaded, fully transparent, far off every screen,
// taking no focus and out of the window manager's hands, until it has drawn, then unmaps it, so its first
// showing costs what a later one does. Whoever shows or hides the window meanwhile ends it first, and
// a place given meanwhile holds.
class UnseenFirstDraw {
 public:
  // `home`: where the window goes back to when nobody placed it meanwhile; none: the middle of the screen.
  UnseenFirstDraw(GtkWidget* window, WebKitWebView* view, std::optional<Position> home);
  ~UnseenFirstDraw();
  UnseenFirstDraw(const UnseenFirstDraw&) = delete;
  UnseenFirstDraw& operator=(const UnseenFirstDraw&) = delete;

  bool active() const { return active_; }
  // Someone placed the window: it stays where they put it.
  void placed() { placed_ = true; }
  // Unmaps the window and puts back its focus rules, opacity and window manager. A no-op once ended.
  void end();

 private:
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_draw(GtkWidget*, cairo_t*, gpointer self);
  static gboolean on_drawn(gpointer self);
  static gboolean on_time_limit(gpointer self);
  void begin();
  void disconnect();

  GtkWidget* window_;
  WebKitWebView* view_;
  std::optional<Position> home_;
  bool active_ = true;
  bool mapped_ = false;  // begun: what end() puts back was changed
  bool placed_ = false;
  gboolean accept_focus_ = TRUE;
  gboolean focus_on_map_ = TRUE;
  double opacity_ = 1;
  guint time_limit_ = 0;
  guint drawn_ = 0;
};

}  // namespace fw::gtk
