#pragma once
// A host window with its one web view. Every method must be called on the main thread; use
// AppHandle::run_on_main_thread from elsewhere.
#include <optional>
#include <string>

#include "fw/result.hpp"

namespace fw {

struct WindowConfig {
  std::string label;
  std::string url = "index.html";  // path (and fragment) on the embedded-asset origin
  std::string title;
  int width = 800;
  int height = 600;
  std::optional<int> min_width, min_height;
  std::optional<int> x, y;  // absolute position; none lets the window manager place it
  bool visible = true;
  bool create_at_start = true;
  bool resizable = true;
  bool minimizable = true;
  bool maximizable = true;
  bool decorations = true;
  bool transparent = false;
  bool always_on_top = false;
  bool always_on_bottom = false;  // kept below other windows, on the desktop
  bool skip_taskbar = false;
  bool visible_on_all_workspaces = false;
  bool focus = true;
  // File drops from other programs go to the host (the page never navigates to a dropped file); off, the
  // page receives them as ordinary web drops.
  bool file_drop_handler = true;
  // The label of an open window whose web process this window's page shares (its own page, script
  // context and bridge all the same); empty, or no such window: a web process of its own. Every window of
  // one process goes down when it crashes, and is loaded again.
  std::string related_to;
  // A hidden window drawn once at creation, out of sight, so that its first showing is as quick as any
  // later one (a pop-up); for a window that is placed before each showing.
  bool drawn_while_hidden = false;
};

struct Position {
  int x = 0, y = 0;
};
struct Size {
  int width = 0, height = 0;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual const std::string& label() const = 0;
  virtual Result<void> show() = 0;
  virtual Result<void> hide() = 0;
  virtual Result<void> set_focus() = 0;
  virtual Result<void> unminimize() = 0;
  virtual Result<void> set_title(const std::string& title) = 0;
  virtual Result<void> set_position(Position position) = 0;
  // The outer top-left corner in physical pixels (logical x the monitor's scale factor).
  virtual Result<void> set_physical_position(Position position) { return set_position(position); }
  virtual Result<void> set_size(Size size) = 0;
  virtual Result<void> set_always_on_top(bool on_top) = 0;
  virtual Result<void> set_always_on_bottom(bool on_bottom) = 0;
  // Hands the window to the window manager to be moved by the pointer while its button stays down.
  virtual Result<void> start_dragging() = 0;
  virtual Result<void> close() = 0;  // destroys the window (after the close-requested event allows it)
  virtual bool is_visible() const = 0;
  virtual bool is_focused() const = 0;
  // Logical pixels; multiplied by scale_factor() they are physical.
  virtual Position outer_position() const = 0;
  virtual Size outer_size() const = 0;
  virtual double scale_factor() const = 0;
  // Runs script in the window's page (fire and forget).
  virtual void eval(const std::string& script) = 0;
  // The toolkit's own window object (a GtkWindow* on the GTK backend), for dialogs that must be owned by
  // this window; null where the backend has none.
  virtual void* native_handle() const { return nullptr; }
};

enum class WindowEventKind { CloseRequested, Destroyed, Focused, Unfocused, Moved, Resized };

// Delivered to the moved window's own listeners with its new outer position {x, y} in physical pixels.
inline constexpr const char* kWindowMovedEvent = "window:moved";

// A close-requested event can be prevented by the handler; nothing else can.
class WindowEvent {
 public:
  explicit WindowEvent(WindowEventKind kind) : kind_(kind) {}
  WindowEventKind kind() const { return kind_; }
  void prevent_close() { close_prevented_ = true; }
  bool close_prevented() const { return close_prevented_; }

 private:
  WindowEventKind kind_;
  bool close_prevented_ = false;
};

}  // namespace fw
