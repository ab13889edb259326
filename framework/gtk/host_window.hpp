#pragma once
// One GTK window with its one web view on the embedded-asset origin, and the bridge transport of that
// web view.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/app.hpp"
#include "page_move_drag.hpp"
#include "unseen_first_draw.hpp"

namespace fw::gtk {

class HostWindow;

// What a window needs from the app that owns it. Main thread only.
class WindowOwner {
 public:
  virtual ~WindowOwner() = default;
  virtual void window_event(HostWindow& window, WindowEvent& event) = 0;
  virtual void page_call(Invoke& call, bool own_origin) = 0;
  virtual void page_replaced(const std::string& label) = 0;
  virtual void window_destroyed(const std::string& label) = 0;
  // The web process of the window's page ended without being asked to (a crash, the memory limit).
  virtual void web_process_ended(const std::string& label, WebKitWebProcessTerminationReason reason) = 0;
  virtual void run_on_main(std::function<void()> work) = 0;
  // The startup-notification id to present the next focused window with, taken once; "" for none.
  virtual std::string take_startup_id() = 0;
  // The user action's time to present the next focused window with, taken once; 0 for none.
  virtual std::uint32_t take_event_time() = 0;
};

struct WebViewOptions {
  WebKitWebContext* context = nullptr;
  bool automation = false;
  std::string user_agent;                 // empty: the engine's own
  std::vector<std::string> page_scripts;  // after the bridge, in order
  bool file_drops_to_host = true;         // external file drops never reach the page
  WebKitWebView* related = nullptr;       // shares this view's web process; null: a process of its own
  bool hardware_acceleration = true;      // off: the engine draws without GL
};

class HostWindow : public Window {
 public:
  HostWindow(WindowOwner& owner, const WindowConfig& config, const WebViewOptions& options);
  ~HostWindow() override;
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  const std::string& label() const override { return label_; }
  Result<void> show() override;
  Result<void> hide() override;
  Result<void> set_focus() override;
  Result<void> unminimize() override;
  Result<void> set_title(const std::string& title) override;
  Result<void> set_position(Position position) override;
  Result<void> set_physical_position(Position position) override;
  Result<void> set_size(Size size) override;
  Result<void> set_always_on_top(bool on_top) override;
  Result<void> set_always_on_bottom(bool on_bottom) override;
  Result<void> start_dragging() override;
  Result<void> close() override;
  bool is_visible() const override;
  bool is_focused() const override;
  Position outer_position() const override;
  Size outer_size() const override;
  double scale_factor() const override;
  void eval(const std::string& script) override;
  // Loads the window's page again, at the address it was showing (its first one if it had none).
  void reload();
  void* native_handle() const override { return window_; }

  WebKitWebView* web_view() const { return view_; }
  bool related() const { return related_; }
  GtkWidget* widget() const { return window_; }

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_focus_in(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_focus_out(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                        gpointer self);
  static gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer);
  static gboolean on_drag_drop(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer);
  static void on_drag_leave(GtkWidget* widget, GdkDragContext* context, guint, gpointer);

  void emit(WindowEventKind kind);
  void leave_for(const char* uri, bool user_initiated);
  void end_first_draw();

  WindowOwner& owner_;
  std::string label_;
  std::string token_;
  std::string first_url_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  Position last_position_{};
  Size last_size_{};
  bool destroyed_ = false;
  bool fixed_size_ = false;  // not resizable: its size is held by hints
  bool related_ = false;     // shares another window's web process
  // Goes before the view does: in the window's destroy handler, or first thing in the destructor.
  std::unique_ptr<PageMoveDrag> move_drag_;
  // While set and active, the hidden window is mapped out of sight for its first drawing; goes with the
  // view, as move_drag_ does.
  std::unique_ptr<UnseenFirstDraw> first_draw_;
};

}  // namespace fw::gtk
