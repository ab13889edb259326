#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>

#include "fw/result.hpp"

namespace fw::gtk {

// A window move that a page starts from its own button press (a widget's frame). The move begins at the
// press's own place and time, so a move asked for late (a busy machine) still follows the pointer from
// where the button went down. The release that ends the move goes to the window manager, or to the
// toolkit's own move when there is no window manager, never to the web view; once the button is up the
// view is handed that release, so the page sees the press end and the next press is a fresh one. A drag
// that was over before the move was asked for moves the window by the way the pointer went.
class PageMoveDrag {
 public:
  PageMoveDrag(GtkWidget* window, WebKitWebView* view);
  ~PageMoveDrag();
  PageMoveDrag(const PageMoveDrag&) = delete;
  PageMoveDrag& operator=(const PageMoveDrag&) = delete;

  Result<void> start();

 private:
  struct Press {
    guint button;
    double x_root;
    double y_root;
    guint32 time;
    gint64 monotonic_us;
  };

  static gboolean on_press(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_release(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_watch(gpointer self);
  void move_by_finished_drag();
  void hand_release_to_view();
  void stop_watch();

  GtkWidget* window_;
  WebKitWebView* view_;
  std::optional<Press> held_;
  // The last press, with the place of its release, when no move took that release.
  struct Finished {
    Press press;
    double x_root;
    double y_root;
  };
  std::optional<Finished> finished_;
  guint watch_ = 0;
};

}  // namespace fw::gtk
