#pragma once
// The application as handlers see it, the plugin interface, and the builder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/context.hpp"
#include "fw/display.hpp"
#include "fw/invoke.hpp"
#include "fw/result.hpp"
#include "fw/runtime.hpp"
#include "fw/state.hpp"
#include "fw/tray.hpp"
#include "fw/window.hpp"

namespace fw {

class AppHandle;

class Plugin {
 public:
  virtual ~Plugin() = default;
  // Commands of this plugin are "plugin:<name>|<command>".
  virtual std::string name() const = 0;
  // Called in registration order after the event loop and core services exist, before any window.
  virtual Result<void> initialize(AppHandle& app) {
    (void)app;
    return ok();
  }
  // Script added to every web view before the page's own scripts run.
  virtual std::string page_script() const { return {}; }
  // An admitted command of this plugin. Returns false when the plugin has no such command.
  virtual bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) {
    (void)app, (void)call, (void)command, (void)admission;
    return false;
  }
};

class AppHandle {
 public:
  virtual ~AppHandle() = default;

  virtual StateManager& state() = 0;
  virtual Runtime& runtime() = 0;
  virtual const Context& context() const = 0;
  virtual std::filesystem::path app_data_dir() const = 0;
  // The process's command line, program path first.
  virtual std::vector<std::string> process_args() const { return {}; }

  // Any thread. Runs `work` on the main thread, in order.
  virtual void run_on_main_thread(std::function<void()> work) = 0;

  // Main thread only.
  virtual Window* get_window(std::string_view label) = 0;
  virtual std::vector<std::string> window_labels() const = 0;
  virtual Result<Window*> create_window(const WindowConfig& config) = 0;
  // Removes the window at once, without a close request; an unknown label is an error.
  virtual Result<void> destroy_window(std::string_view label) = 0;

  // Main thread only. A tray icon lives until the process ends; a second tray with the same id is
  // refused. A desktop that shows no tray is not an error: the tray then keeps its state unseen.
  // Taken by value because the hosts that have a tray keep it.
  virtual Result<Tray*> create_tray(TrayConfig /*config*/) {  // NOLINT(performance-unnecessary-value-param)
    return Error{"this host has no tray"};
  }
  virtual Tray* tray_by_id(std::string_view id) {
    (void)id;
    return nullptr;
  }

  // Main thread only. The pointer and the monitors, in physical pixels; none when the windowing system
  // cannot tell.
  virtual std::optional<Point> cursor_position() { return std::nullopt; }
  virtual std::optional<Monitor> monitor_from_point(Point point) {
    (void)point;
    return std::nullopt;
  }
  virtual std::optional<Monitor> primary_monitor() { return std::nullopt; }
  virtual std::vector<Monitor> available_monitors() { return {}; }
  // The monitor that holds (most of) the window.
  virtual std::optional<Monitor> monitor_of(const Window& window) {
    (void)window;
    return std::nullopt;
  }

  // Any thread. Delivers to the listeners of every window, or of one window.
  virtual Result<void> emit(std::string_view event, const Json& payload) = 0;
  virtual Result<void> emit_to(std::string_view window, std::string_view event, const Json& payload) = 0;

  // Any thread. Ends the process with `code` once the main loop has unwound; called before the loop
  // runs (during plugin initialisation), `App::run` ends the process at once.
  virtual void exit(int code) = 0;
  // Any thread. Ends this process and starts the program again with the same arguments; the plugins are
  // destroyed first, so whatever they hold is free for the new process.
  virtual void restart() = 0;

  virtual Plugin* plugin(std::string_view name) = 0;

  // The desktop's startup-notification id this process was started with, "" when none.
  virtual std::string startup_id() const { return {}; }
  // Main thread. The id with which the next window brought forward (set_focus) is presented, so that a
  // launch handed over by a second process is not kept behind other windows by focus-stealing
  // prevention; "" drops an id that no window used.
  // By value: the hosts that present windows keep it.
  virtual void present_with_startup_id(std::string id) {  // NOLINT(performance-unnecessary-value-param)
    (void)id;
  }

  // Main thread. The windowing system's time of the user action (a key press) that asks for the next
  // window brought forward (set_focus), so the window manager lets it take the focus from the application
  // the user was in; taken by that window only.
  virtual void present_with_event_time(std::uint32_t time) { (void)time; }

  template <class T>
  T* state_of() {
    return state().try_get<T>();
  }
};

// Called once on the main thread when the loop is ready and the configured windows exist. An error is
// fatal: the process ends with code 101 (the routine itself reports the error).
using SetupFn = std::function<Result<void>(AppHandle&)>;
using WindowEventFn = std::function<void(AppHandle&, Window&, WindowEvent&)>;
// Takes every command that is not a framework command; returns whether it took (and will answer) it.
using InvokeHandlerFn = std::function<bool(AppHandle&, Invoke&)>;

class App {
 public:
  virtual ~App() = default;
  virtual AppHandle& handle() = 0;
  // Runs the event loop on the calling thread and ends the process with the exit code.
  [[noreturn]] virtual void run() = 0;
};

class Builder {
 public:
  Builder() = default;

  template <class T, class... Args>
  Builder& manage(Args&&... args) {
    state_->manage<T>(std::forward<Args>(args)...);
    return *this;
  }
  Builder& plugin(std::unique_ptr<Plugin> p) {
    plugins_.push_back(std::move(p));
    return *this;
  }
  Builder& setup(SetupFn fn) {
    setup_ = std::move(fn);
    return *this;
  }
  Builder& on_window_event(WindowEventFn fn) {
    window_event_ = std::move(fn);
    return *this;
  }
  Builder& invoke_handler(InvokeHandlerFn fn) {
    invoke_handler_ = std::move(fn);
    return *this;
  }

  // Creates the event loop and core services and initialises the plugins in order.
  // Defined by the platform backend.
  Result<std::unique_ptr<App>> build(Context context);

  // What a backend takes over when it builds the app.
  struct Parts {
    std::unique_ptr<StateManager> state;
    std::vector<std::unique_ptr<Plugin>> plugins;
    SetupFn setup;
    WindowEventFn window_event;
    InvokeHandlerFn invoke_handler;
  };
  Parts take() {
    return Parts{std::move(state_), std::move(plugins_), std::move(setup_), std::move(window_event_),
                 std::move(invoke_handler_)};
  }

 private:
  std::unique_ptr<StateManager> state_ = std::make_unique<StateManager>();
  std::vector<std::unique_ptr<Plugin>> plugins_;
  SetupFn setup_;
  WindowEventFn window_event_;
  InvokeHandlerFn invoke_handler_;
};

}  // namespace fw
