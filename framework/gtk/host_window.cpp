/*
 * Builds a top-level window around one web view and links both to a WindowOwner. GTK and WebKit
 * signals enter through static handlers, which recover the object from their user data and pass
 * events on. A page message is parsed, checked against the window's token and the page's origin,
 * and handed to the owner with a resolver that carries the answer back. Navigation stays on the
 * program's own origin, apart from blank documents; links the user follows elsewhere may go to the
 * desktop. Destruction can start from GTK or from the destructor, and destroyed_ keeps the two
 * apart.
 */
#include "host_window.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <string_view>
#include <utility>

#include "bridge/page_script.hpp"
#include "bridge/protocol.hpp"
#include "external_open.hpp"
#include "fw/rules.hpp"
#include "plugins/opener/opener.hpp"

namespace fw::gtk {

namespace {

std::string random_token() {
  std::random_device device;
  // Room for 32 hex digits and a terminator. Each draw is padded to 8 digits, so 1 becomes
  // "00000001", and is written with a bound of 9 bytes. Its terminating zero lands where the next
  // draw starts and is overwritten; the last one, at index 32, ends the string.
  std::array<char, 33> text{};
  for (int i = 0; i < 4; ++i)
    std::snprintf(text.data() + static_cast<std::ptrdiff_t>(i) * 8, 9, "%08x", device());
  return text.data();
}

// The page address of a window: a path (and fragment) on our own origin.
std::string page_url(const std::string& url) {
  // Leading slashes are stripped so that exactly one follows the origin: "index.html",
  // "/index.html" and "//index.html" give the same address, and an empty path gives the root.
  std::string path = url;
  while (!path.empty() && path.front() == '/') path.erase(path.begin());
  return std::string(bridge::kOwnOrigin) + "/" + path;
}

// The engine's reply handle of one call. It travels to whichever thread answers and is sent, and let go,
// on the main thread only.
class PendingReply {
 public:
  // Takes references of its own, because the answer may come long after the signal handler that
  // received these objects has returned.
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() { release(); }

  void send(const std::string& text) {
    // Only the first answer is sent. release clears reply_, so a second call ends here.
    if (reply_ == nullptr) return;
    JSCValue* result = jsc_value_new_string(context_, text.c_str());
    webkit_script_message_reply_return_value(reply_, result);
    g_object_unref(result);
    release();
  }

 private:
  // Each pointer is set to null as it is released, so the destructor has nothing left to do after
  // send.
  void release() {
    if (reply_ != nullptr) webkit_script_message_reply_unref(std::exchange(reply_, nullptr));
    if (context_ != nullptr) g_object_unref(std::exchange(context_, nullptr));
  }
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

// A window the user may not resize keeps the size it is given. The toolkit would grow a non-resizable
// window to its web view's natural size (200 pixels high), so the size is held by equal minimum and
// maximum hints instead, which the window manager honours the same way.
void hold_size(GtkWidget* window, Size size) {
  GdkGeometry hints{};
  hints.min_width = hints.max_width = size.width;
  hints.min_height = hints.max_height = size.height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

// Matches the two addresses exactly; "about:blank#x" does not pass, and neither does null.
bool is_inert(const char* uri) {
  std::string_view u = uri != nullptr ? uri : "";
  return u == "about:blank" || u == "about:srcdoc";
}

}  // namespace

// The order of construction matters: the scripts and the message handler are in place before the
// view exists, the signals are connected before the first load, and the window is shown last. The
// handlers keep this as their user data, so the object must not move and must be disconnected from
// whatever outlives it.
HostWindow::HostWindow(WindowOwner& owner, const WindowConfig& config, const WebViewOptions& options)
    : owner_(owner),
      label_(config.label),
      token_(random_token()),
      first_url_(page_url(config.url)),
      related_(options.related != nullptr) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), config.width, config.height);
  if (config.min_width || config.min_height) {
    GdkGeometry hints{};
    // A limit that is not given becomes 0: a minimum width of 400 alone leaves the height free.
    hints.min_width = config.min_width.value_or(0);
    hints.min_height = config.min_height.value_or(0);
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  // Both coordinates are needed; a single one is ignored and placement is left to the window
  // manager.
  if (config.x && config.y) gtk_window_move(GTK_WINDOW(window_), *config.x, *config.y);
  fixed_size_ = !config.resizable;
  // GTK keeps one set of geometry hints per window, so for a fixed window these replace the
  // minimum set above.
  if (fixed_size_) hold_size(window_, {config.width, config.height});
  gtk_window_set_decorated(GTK_WINDOW(window_), config.decorations);
  gtk_window_set_keep_above(GTK_WINDOW(window_), config.always_on_top);
  gtk_window_set_keep_below(GTK_WINDOW(window_), config.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), config.skip_taskbar);
  if (config.visible_on_all_workspaces) gtk_window_stick(GTK_WINDOW(window_));
  if (!config.minimizable || !config.maximizable) {
    // GDK_FUNC_ALL with other flags means "all but these"; the hints need the window realized.
    gtk_widget_realize(window_);
    int functions = GDK_FUNC_ALL;
    if (!config.minimizable) functions |= GDK_FUNC_MINIMIZE;
    if (!config.maximizable) functions |= GDK_FUNC_MAXIMIZE;
    gdk_window_set_functions(gtk_widget_get_window(window_), static_cast<GdkWMFunction>(functions));
  }
  gtk_window_set_focus_on_map(GTK_WINDOW(window_), config.focus);
  if (config.transparent) {
    GdkScreen* screen = gtk_widget_get_screen(window_);
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window_, visual);
    gtk_widget_set_app_paintable(window_, TRUE);
  }

  content_ = webkit_user_content_manager_new();
  auto add_script = [&](const std::string& source) {
    // Injected into the top frame only, so frames embedded in the page do not receive the token,
    // and at document start, ahead of the page's own scripts.
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
  };
  // Added first, so the bridge is already there when the plugins' page scripts run.
  add_script(bridge::bridge_script(token_, label_));
  for (const auto& source : options.page_scripts)
    if (!source.empty()) add_script(source);
  // The signal is connected before the handler is registered, so no message can arrive without a
  // listener.
  const std::string handler(bridge::kHandlerName);
  g_signal_connect(content_, ("script-message-with-reply-received::" + handler).c_str(),
                   G_CALLBACK(&HostWindow::on_message), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, handler.c_str(), nullptr);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, TRUE);
  if (!options.user_agent.empty()) webkit_settings_set_user_agent(settings, options.user_agent.c_str());
  if (g_getenv("FW_CONSOLE_TO_STDOUT") != nullptr)
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  if (!options.hardware_acceleration)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  // A related view takes its web context from the view it is related to; its content manager (the
  // bridge with this window's token), settings and page stay its own.
  view_ = options.related != nullptr
              ? WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", options.related,
                                             "user-content-manager", content_, "settings", settings,
                                             "is-controlled-by-automation", options.automation ? TRUE : FALSE,
                                             nullptr))
              : WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", options.context,
                                             "user-content-manager", content_, "settings", settings,
                                             "is-controlled-by-automation", options.automation ? TRUE : FALSE,
                                             nullptr));
  // The view holds its own reference to the settings. The reference to content_ is kept, because
  // the destructor still has to disconnect from it.
  g_object_unref(settings);
  if (config.transparent) {
    // The view paints a background of its own, which would cover the transparent window if it
    // stayed opaque.
    GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(view_, &clear);
  }
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  // Shown inside a window that is still hidden, so showing the window alone is enough later.
  gtk_widget_show(GTK_WIDGET(view_));
  move_drag_ = std::make_unique<PageMoveDrag>(window_, view_);

  g_signal_connect(window_, "delete-event", G_CALLBACK(&HostWindow::on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(&HostWindow::on_destroy), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(&HostWindow::on_focus_in), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(&HostWindow::on_focus_out), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(&HostWindow::on_configure), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(&HostWindow::on_decide_policy), this);
  g_signal_connect(view_, "create", G_CALLBACK(&HostWindow::on_create), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&HostWindow::on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&HostWindow::on_web_process_terminated), this);
  if (options.file_drops_to_host) {
    g_signal_connect(view_, "drag-motion", G_CALLBACK(&HostWindow::on_drag_motion), nullptr);
    g_signal_connect(view_, "drag-drop", G_CALLBACK(&HostWindow::on_drag_drop), nullptr);
    g_signal_connect(view_, "drag-leave", G_CALLBACK(&HostWindow::on_drag_leave), nullptr);
  }

  webkit_web_view_load_uri(view_, first_url_.c_str());
  if (config.visible) {
    gtk_widget_show(window_);
  } else if (config.drawn_while_hidden) {
    // Like the move above, this counts only when both coordinates are configured.
    std::optional<Position> home;
    if (config.x && config.y) home = Position{*config.x, *config.y};
    first_draw_ = std::make_unique<UnseenFirstDraw>(window_, view_, home);
  }
}

// Ends the unseen first drawing, if it still runs, before the window is shown or hidden.
void HostWindow::end_first_draw() {
  if (first_draw_) first_draw_->end();
}

HostWindow::~HostWindow() {
  // The two helpers were given the window and the view, so they go while both still exist.
  move_drag_.reset();
  first_draw_.reset();
  if (!destroyed_ && window_ != nullptr) {
    // Disconnected before the widget is destroyed; otherwise on_destroy would run on a
    // half-destroyed object and report it to the owner. If GTK destroyed the window first,
    // destroyed_ is set and this block is skipped.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
  // Others may hold references to the content manager and keep it alive, so its handler has to be
  // disconnected before this object's memory goes.
  if (content_ != nullptr) {
    g_signal_handlers_disconnect_by_data(content_, this);
    g_object_unref(content_);
  }
}

Result<void> HostWindow::show() {
  end_first_draw();
  gtk_widget_show(window_);
  return ok();
}
Result<void> HostWindow::hide() {
  end_first_draw();
  gtk_widget_hide(window_);
  return ok();
}
Result<void> HostWindow::set_focus() {
  // The id carries the launch's time, which lets the window manager raise us over the launcher.
  if (std::string id = owner_.take_startup_id(); !id.empty())
    gtk_window_set_startup_id(GTK_WINDOW(window_), id.c_str());
  // The time of the user's key press lets the window manager tell a requested raise from an
  // unasked one. Zero means that no press is waiting.
  if (std::uint32_t time = owner_.take_event_time(); time != 0)
    gtk_window_present_with_time(GTK_WINDOW(window_), time);
  else
    gtk_window_present(GTK_WINDOW(window_));
  return ok();
}
Result<void> HostWindow::unminimize() {
  gtk_window_deiconify(GTK_WINDOW(window_));
  return ok();
}
Result<void> HostWindow::set_title(const std::string& title) {
  gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
  return ok();
}
// Takes logical pixels, as GTK does; set_physical_position converts first.
Result<void> HostWindow::set_position(Position position) {
  if (first_draw_) first_draw_->placed();
  gtk_window_move(GTK_WINDOW(window_), position.x, position.y);
  return ok();
}
Result<void> HostWindow::set_physical_position(Position position) {
  if (first_draw_) first_draw_->placed();
  // The factor is a whole number, so the divisions below truncate: x 301 at factor 2 becomes 150.
  // The lower bound of 1 rules out a division by zero.
  const int scale = std::max(1, gtk_widget_get_scale_factor(window_));
  gtk_window_move(GTK_WINDOW(window_), position.x / scale, position.y / scale);
  return ok();
}
Result<void> HostWindow::set_size(Size size) {
  if (auto valid = check_window_size(size); !valid) return valid;
  // The limits must move before the resize, since the old equal minimum and maximum would hold the
  // window at its former size. A size that fails the check above changes neither.
  if (fixed_size_) hold_size(window_, size);
  gtk_window_resize(GTK_WINDOW(window_), size.width, size.height);
  return ok();
}
Result<void> HostWindow::set_always_on_top(bool on_top) {
  gtk_window_set_keep_above(GTK_WINDOW(window_), on_top);
  return ok();
}
Result<void> HostWindow::set_always_on_bottom(bool on_bottom) {
  gtk_window_set_keep_below(GTK_WINDOW(window_), on_bottom);
  return ok();
}
Result<void> HostWindow::start_dragging() {
  // on_destroy drops the helper, but the object lives on until the owner deletes it; a call in
  // between gets this error.
  if (!move_drag_) return Error{"the window is closing"};
  return move_drag_->start();
}
// Asks rather than forces: GTK sends a delete-event, so on_delete can still keep the window open.
Result<void> HostWindow::close() {
  gtk_window_close(GTK_WINDOW(window_));
  return ok();
}
bool HostWindow::is_visible() const {
  // While the unseen first drawing runs, the window counts as hidden whatever GTK reports.
  if (first_draw_ && first_draw_->active()) return false;
  return gtk_widget_get_visible(window_) != FALSE;
}
bool HostWindow::is_focused() const { return gtk_window_is_active(GTK_WINDOW(window_)) != FALSE; }
// The result is in logical pixels; multiply by scale_factor for physical ones.
Position HostWindow::outer_position() const {
  Position p;
  gtk_window_get_position(GTK_WINDOW(window_), &p.x, &p.y);
  return p;
}
Size HostWindow::outer_size() const {
  Size s;
  gtk_window_get_size(GTK_WINDOW(window_), &s.width, &s.height);
  return s;
}
double HostWindow::scale_factor() const { return std::max(1, gtk_widget_get_scale_factor(window_)); }
// Starts the script and returns. No callback is passed, so its result and its errors are dropped.
void HostWindow::eval(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

void HostWindow::reload() {
  // The current address is kept if it is on the own origin, so a page returns to where it was.
  // With no address, or a blank document, the window starts again from its first page.
  const char* uri = webkit_web_view_get_uri(view_);
  const bool own = uri != nullptr && bridge::origin_of(uri) == bridge::kOwnOrigin;
  webkit_web_view_load_uri(view_, own ? uri : first_url_.c_str());
}

// For events whose outcome is not needed. on_delete builds its own event because it has to read
// the answer.
void HostWindow::emit(WindowEventKind kind) {
  WindowEvent event(kind);
  owner_.window_event(*this, event);
}

gboolean HostWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self_ptr) {
  auto* self = static_cast<HostWindow*>(self_ptr);
  WindowEvent event(WindowEventKind::CloseRequested);
  self->owner_.window_event(*self, event);
  // The owner has already handled the event by now, so the answer is final. TRUE keeps the window;
  // FALSE lets GTK go on to destroy it.
  return event.close_prevented() ? TRUE : FALSE;
}

void HostWindow::on_destroy(GtkWidget*, gpointer self_ptr) {
  auto* self = static_cast<HostWindow*>(self_ptr);
  // Set first, so the destructor leaves the widget alone. Destroyed is then reported while the
  // owner still has the window under its label, and window_destroyed comes last because it removes
  // that entry.
  self->destroyed_ = true;
  self->move_drag_.reset();
  self->first_draw_.reset();
  self->emit(WindowEventKind::Destroyed);
  self->owner_.window_destroyed(self->label_);  // may delete `self` later, never now
}

gboolean HostWindow::on_focus_in(GtkWidget*, GdkEvent*, gpointer self_ptr) {
  static_cast<HostWindow*>(self_ptr)->emit(WindowEventKind::Focused);
  // FALSE lets GTK carry on with its own focus handling.
  return FALSE;
}

gboolean HostWindow::on_focus_out(GtkWidget*, GdkEvent*, gpointer self_ptr) {
  static_cast<HostWindow*>(self_ptr)->emit(WindowEventKind::Unfocused);
  return FALSE;
}

gboolean HostWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self_ptr) {
  auto* self = static_cast<HostWindow*>(self_ptr);
  Position position{event->x, event->y};
  Size size{event->width, event->height};
  // One signal covers moves and size changes, so each is compared with the last known value. Going
  // from (0, 0) to (10, 0) at an unchanged 800 by 600 emits Moved alone, and a repeat of the same
  // geometry emits nothing. Both values are stored before the owner is called, so it never runs
  // against half-updated ones.
  bool moved = position.x != self->last_position_.x || position.y != self->last_position_.y;
  bool resized = size.width != self->last_size_.width || size.height != self->last_size_.height;
  self->last_position_ = position;
  self->last_size_ = size;
  if (moved) self->emit(WindowEventKind::Moved);
  if (resized) self->emit(WindowEventKind::Resized);
  return FALSE;
}

gboolean HostWindow::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                gpointer self_ptr) {
  auto* self = static_cast<HostWindow*>(self_ptr);
  // A value that is not a string becomes empty text and goes through the parser like other input.
  // raw owns the characters that text points to, so it has to last as long as text is in use.
  std::unique_ptr<gchar, decltype(&g_free)> raw(
      jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr, &g_free);
  std::string_view text = raw ? std::string_view(raw.get()) : std::string_view();

  // Shared, because the resolver and the work it may queue on the main loop both need the handle.
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
  WindowOwner& owner = self->owner_;
  // Captures the reply and the owner but not the window, which may be deleted before a slow
  // command answers.
  Resolver resolver([pending, &owner](bool ok, const Json& answer) {
    std::string encoded = bridge::encode_answer(ok, answer);
    // Calls answered while the page's message is handled (every synchronous command) reply at once; only
    // answers from other threads take the way through the main loop.
    if (g_main_context_is_owner(g_main_context_default())) {
      pending->send(encoded);
      return;
    }
    owner.run_on_main([pending, encoded = std::move(encoded)] { pending->send(encoded); });
  });

  auto parsed = bridge::parse_page_message(text);
  if (!parsed) {
    // Even an unreadable message gets an answer, so the page is not left waiting.
    resolver.reject(parsed.error().message);
    return TRUE;
  }
  auto& message = parsed.value();
  // The origin comes from the view, not from the message, so a page cannot claim another one.
  const char* page_uri = webkit_web_view_get_uri(self->view_);
  std::string origin = page_uri != nullptr ? bridge::origin_of(page_uri) : std::string();
  // Has to come before the Invoke below, which moves the command and body out of message.
  bool own = bridge::is_own_page_message(message, self->token_, origin);
  Invoke call{std::move(message.command), std::move(message.body), self->label_, self->label_, origin,
              std::move(resolver)};
  owner.page_call(call, own);
  return TRUE;
}

// Hands an address to the desktop only if the user asked for it and its scheme is accepted;
// otherwise nothing happens. A failed launch is only logged, since no caller waits for a result.
void HostWindow::leave_for(const char* uri, bool user_initiated) {
  // Never a shell, and only addresses the system should show in a browser or mail or phone app.
  if (uri != nullptr && user_initiated && plugins::is_external_link_scheme(uri)) {
    if (auto opened = open_external(uri); !opened)
      g_warning("opening %s failed: %s", uri, opened.error().message.c_str());
  }
}

gboolean HostWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer self_ptr) {
  // Other decisions, such as those about responses, are left to WebKit's default by returning
  // FALSE.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  auto* self = static_cast<HostWindow*>(self_ptr);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  bool own = uri != nullptr && bridge::origin_of(uri) == bridge::kOwnOrigin;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && (own || is_inert(uri))) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // Pages never open windows of their own and never leave our origin: windows are made by the host.
  webkit_policy_decision_ignore(decision);
  // A request for a new window counts as the user's own, while a plain navigation needs a user
  // gesture, so a script that redirects by itself opens nothing outside. A request for a new
  // window on the own origin is dropped without a trace.
  if (!own)
    self->leave_for(uri, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                             webkit_navigation_action_is_user_gesture(action));
  return TRUE;
}

GtkWidget* HostWindow::on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self_ptr) {
  auto* self = static_cast<HostWindow*>(self_ptr);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri != nullptr && bridge::origin_of(uri) != bridge::kOwnOrigin) self->leave_for(uri, true);
  // Null tells WebKit that no new view was made, so the page gets no window.
  return nullptr;
}

void HostWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self_ptr) {
  // A new document has none of the old one's listeners.
  if (event == WEBKIT_LOAD_COMMITTED) {
    auto* self = static_cast<HostWindow*>(self_ptr);
    self->owner_.page_replaced(self->label_);
  }
}

void HostWindow::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                           gpointer self_ptr) {
  auto* self = static_cast<HostWindow*>(self_ptr);
  // An end caused by the program's own API call is no crash and must not set off the reload of the
  // windows.
  if (reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API) self->owner_.web_process_ended(self->label_, reason);
}

// File drops from other programs are the host's: the page neither sees them nor navigates to the file.
// Drags inside the page (a source widget in this process) keep the engine's handling.
gboolean HostWindow::on_drag_motion(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
  if (gtk_drag_get_source_widget(context) != nullptr) return FALSE;
  // Action 0 tells the source that a drop is not accepted here. TRUE stops the signal before the
  // engine's own handler sees the drag.
  gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
  return TRUE;
}

gboolean HostWindow::on_drag_drop(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
  if (gtk_drag_get_source_widget(context) != nullptr) return FALSE;
  // The first FALSE reports the drop as failed; the second tells the source not to delete its
  // data.
  gtk_drag_finish(context, FALSE, FALSE, time);
  return TRUE;
}

void HostWindow::on_drag_leave(GtkWidget* widget, GdkDragContext* context, guint, gpointer) {
  // This signal has no return value to stop it with, so the emission is stopped by name. The
  // engine would otherwise see the end of a drag whose start was kept from it.
  if (gtk_drag_get_source_widget(context) == nullptr) g_signal_stop_emission_by_name(widget, "drag-leave");
}

}  // namespace fw::gtk
