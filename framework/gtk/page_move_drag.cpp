/*
 * Remembers the view's latest button press and turns it into a window move when start is called.
 * While the press is held, start begins the toolkit's move and a timer polls the pointer; once the
 * button is up, a synthetic release goes to the view. If the view has already had the release,
 * start instead shifts the window by the distance between press and release. held_ and finished_
 * carry this state: a new press replaces the first and clears the second.
 */
#include "page_move_drag.hpp"

#include <cmath>
#include <utility>

namespace fw::gtk {

namespace {

// How often a running move looks whether the button has come up.
constexpr guint kReleaseWatchMs = 20;

GdkDevice* pointer_of(GtkWidget* widget) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
  return seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
}

// Button 3 gives index 2 and so GDK_BUTTON3_MASK; a button outside the range, such as 8, falls
// back to button 1's bit.
GdkModifierType button_mask(guint button) {
  // The state mask names buttons 1 to 5 only.
  guint index = button >= 1 && button <= 5 ? button - 1 : 0;
  return static_cast<GdkModifierType>(GDK_BUTTON1_MASK << index);
}

}  // namespace

PageMoveDrag::PageMoveDrag(GtkWidget* window, WebKitWebView* view) : window_(window), view_(view) {
  g_signal_connect(view_, "button-press-event", G_CALLBACK(&PageMoveDrag::on_press), this);
  g_signal_connect(view_, "button-release-event", G_CALLBACK(&PageMoveDrag::on_release), this);
}

PageMoveDrag::~PageMoveDrag() {
  stop_watch();
  // Both handlers hold a raw this, so they must go while the view still exists.
  g_signal_handlers_disconnect_by_data(view_, this);
}

gboolean PageMoveDrag::on_press(GtkWidget*, GdkEventButton* event, gpointer self_ptr) {
  auto* self = static_cast<PageMoveDrag*>(self_ptr);
  // GDK also sends double and triple click events after the plain presses; those must not replace
  // the recorded press.
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  self->held_ = Press{event->button, event->x_root, event->y_root, event->time, g_get_monotonic_time()};
  self->finished_.reset();
  return FALSE;  // the page sees every press
}

gboolean PageMoveDrag::on_release(GtkWidget*, GdkEventButton* event, gpointer self_ptr) {
  auto* self = static_cast<PageMoveDrag*>(self_ptr);
  // The synthetic release is marked with send_event and must not count as a finished drag.
  if (self->held_ && event->send_event == FALSE)
    self->finished_ = Finished{*self->held_, event->x_root, event->y_root};
  self->held_.reset();
  return FALSE;
}

Result<void> PageMoveDrag::start() {
  if (!held_) {
    // A busy machine: the whole drag was over before its page asked for the move.
    if (!finished_) return Error{"no press to move the window from"};
    move_by_finished_drag();
    return ok();
  }
  if (pointer_of(window_) == nullptr) return Error{"no pointer to drag the window with"};
  gtk_window_begin_move_drag(GTK_WINDOW(window_), static_cast<gint>(held_->button),
                             static_cast<gint>(std::lround(held_->x_root)),
                             static_cast<gint>(std::lround(held_->y_root)), held_->time);
  if (watch_ == 0) watch_ = g_timeout_add(kReleaseWatchMs, &PageMoveDrag::on_watch, this);
  return ok();
}

gboolean PageMoveDrag::on_watch(gpointer self_ptr) {
  auto* self = static_cast<PageMoveDrag*>(self_ptr);
  GdkDevice* pointer = pointer_of(self->window_);
  GdkWindow* window = gtk_widget_get_window(self->window_);
  // An empty held_ means on_release already saw the button come up, so there is no release left to
  // hand over.
  if (!self->held_ || pointer == nullptr || window == nullptr) {
    self->watch_ = 0;
    return G_SOURCE_REMOVE;
  }
  GdkModifierType state{};
  gdk_device_get_state(pointer, window, nullptr, &state);
  if ((state & button_mask(self->held_->button)) != 0) return G_SOURCE_CONTINUE;
  // Returning G_SOURCE_REMOVE destroys the source, so the id is zeroed to keep stop_watch from
  // removing a dead one.
  self->watch_ = 0;
  self->hand_release_to_view();
  return G_SOURCE_REMOVE;
}

void PageMoveDrag::hand_release_to_view() {
  const Press press = *held_;
  // Cleared before gtk_widget_event, which re-enters on_release: it then finds no press and
  // records no finished drag.
  held_.reset();
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
  GdkDevice* pointer = pointer_of(window_);
  if (target == nullptr || pointer == nullptr) return;
  GdkEvent* event = gdk_event_new(GDK_BUTTON_RELEASE);
  event->button.window = GDK_WINDOW(g_object_ref(target));
  event->button.send_event = TRUE;
  // The server's clock has run on from the press's time as ours has.
  event->button.time = press.time + static_cast<guint32>((g_get_monotonic_time() - press.monotonic_us) /
                                                         G_TIME_SPAN_MILLISECOND);
  gdk_window_get_device_position_double(target, pointer, &event->button.x, &event->button.y, nullptr);
  gdk_device_get_position_double(pointer, nullptr, &event->button.x_root, &event->button.y_root);
  // A release carries the state from before it: the button still down.
  event->button.state = button_mask(press.button);
  event->button.button = press.button;
  gdk_event_set_device(event, pointer);
  gtk_widget_event(GTK_WIDGET(view_), event);
  gdk_event_free(event);
}

void PageMoveDrag::move_by_finished_drag() {
  const Finished drag = *finished_;
  finished_.reset();
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  // Pressed at x_root 100 and released at 140.4, a window at x 300 goes to 340.
  gtk_window_move(GTK_WINDOW(window_), x + static_cast<int>(std::lround(drag.x_root - drag.press.x_root)),
                  y + static_cast<int>(std::lround(drag.y_root - drag.press.y_root)));
}

void PageMoveDrag::stop_watch() {
  if (watch_ != 0) g_source_remove(std::exchange(watch_, 0));
}

}  // namespace fw::gtk
