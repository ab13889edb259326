// The GTK 3 / WebKitGTK application: event loop, windows, events, the bridge's routes, exit codes.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <utility>

#include "bridge/router.hpp"
#include "events/event_plugin.hpp"
#include "events/listeners.hpp"
#include "fw/app.hpp"
#include "fw/rules.hpp"
#include "graphics_probe.hpp"
#include "host_environment.hpp"
#include "host_window.hpp"
#include "main_queue.hpp"
#include "platform/posix/command_line.hpp"
#include "platform/posix/user_folders.hpp"
#include "plugins/app/app_plugin.hpp"
#include "plugins/menu/menu_bar.hpp"
#include "plugins/resources/resource_table.hpp"
#include "plugins/window_commands/window_commands.hpp"
#include "tray/gtk_tray.hpp"
#include "web_engine.hpp"

namespace fw {

namespace {

// Owns what the program runs on (plugins, windows, trays, state, listeners, workers) and plays
// three parts: the App that runs, the handle given to plugins and setup, and the owner its windows
// report to. Page calls and window events come in from HostWindow; events for pages go out through
// deliver, which queues them on the main loop. Plugins are initialized before run, which creates
// the windows inside the GTK loop and ends the process when the loop stops.
class GtkApp final : public App, public AppHandle, public gtk::WindowOwner {
 public:
  // GTK must be initialized before this runs, since probe_graphics below reads the open display.
  // hardware_concurrency may report 0 when the count is unknown, so the runtime is asked for at
  // least 1.
  GtkApp(Builder::Parts parts, Context context, std::vector<std::string> args, std::filesystem::path data_dir,
         std::string startup_id)
      : context_(std::move(context)),
        state_(std::move(parts.state)),
        plugins_(std::move(parts.plugins)),
        setup_(std::move(parts.setup)),
        window_event_(std::move(parts.window_event)),
        invoke_handler_(std::move(parts.invoke_handler)),
        args_(std::move(args)),
        program_(own_program_file()),
        data_dir_(std::move(data_dir)),
        startup_id_(std::move(startup_id)),
        runtime_(std::max(1U, std::thread::hardware_concurrency()), 4),
        listeners_(std::make_shared<events::ListenerRegistry>()),
        event_plugin_(listeners_) {
#ifdef FW_TEST_HOOKS
    automation_ = std::find(args_.begin(), args_.end(), "--automation") != args_.end();
#endif
    // The lambda looks the view up at each call instead of holding one: the configured automation
    // window if it is open, else the first window in label order, else null.
    engine_ = std::make_unique<gtk::WebEngine>(
        data_dir_, context_.assets, automation_, context_.product_name, context_.version,
        context_.content_security_policy, [this]() -> WebKitWebView* {
          auto it = windows_.find(context_.automation_window);
          if (it == windows_.end()) it = windows_.begin();
          return it == windows_.end() ? nullptr : it->second->web_view();
        });
    // A throwaway settings object, made only to read the engine's default user agent. The string
    // belongs to it, so the adapted copy is taken before the object is released.
    WebKitSettings* probe = webkit_settings_new();
    user_agent_ = with_platform(webkit_settings_get_user_agent(probe), context_.user_agent_platform);
    g_object_unref(probe);
    // Decided once and copied into the options of each new window, so they all draw the same way.
    hardware_acceleration_ = !software_rendering_only(gtk::probe_graphics());
#ifdef FW_TEST_HOOKS
    // Measurements compare both ways on one machine.
    if (const char* forced = g_getenv("FW_HARDWARE_ACCELERATION")) {
      if (std::string_view(forced) == "always") hardware_acceleration_ = true;
      if (std::string_view(forced) == "never") hardware_acceleration_ = false;
    }
#endif
  }

  // Starts the plugins in order and stops at the first failure, putting the plugin's name in the
  // error. If a plugin asks for exit, the later ones stay uninitialized but the result is still
  // ok; run then sees the request.
  Result<void> initialize_plugins() {
    for (auto& plugin : plugins_) {
      if (auto r = plugin->initialize(*this); !r)
        return Error{"plugin " + plugin->name() + ": " + r.error().message};
      if (exit_requested_) break;  // a plugin ended the start (a second instance, for one)
    }
    return ok();
  }

  // App
  AppHandle& handle() override { return *this; }
  [[noreturn]] void run() override {
    // An exit requested while the plugins started goes straight to finish, so no window is created
    // and setup does not run.
    if (!exit_requested_) {
      // Ahead of everything already waiting: a WebDriver session that connected early asks for the
      // main window's view, which must exist by then.
      g_idle_add_full(
          G_PRIORITY_HIGH,
          [](gpointer self) -> gboolean {
            static_cast<GtkApp*>(self)->ready();
            return G_SOURCE_REMOVE;
          },
          this, nullptr);
      // A logout's SIGTERM and a terminal's Ctrl+C end through the same orderly quit as the tray's item,
      // so the pages' last local-storage writes reach the disk.
      for (int signal : {SIGTERM, SIGINT})
        g_unix_signal_add(
            signal,
            [](gpointer self) -> gboolean {
              // GLib calls this from the main loop, not inside the signal handler itself, so it
              // may allocate, lock and use GTK.
              static_cast<GtkApp*>(self)->exit(0);
              return G_SOURCE_REMOVE;
            },
            this);
      gtk_main();
    }
    finish();
  }

  // AppHandle
  StateManager& state() override { return *state_; }
  Runtime& runtime() override { return runtime_; }
  const Context& context() const override { return context_; }
  std::filesystem::path app_data_dir() const override { return data_dir_; }
  std::vector<std::string> process_args() const override { return args_; }

  void run_on_main_thread(std::function<void()> work) override {
    gtk::queue_on_main_context(std::move(work));
  }

  // The map keeps ownership. The pointer dies soon after the window is destroyed, so code that
  // runs later should look the label up again rather than keep it.
  Window* get_window(std::string_view label) override {
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second.get();
  }
  std::vector<std::string> window_labels() const override {
    std::vector<std::string> out;
    for (const auto& [label, w] : windows_) out.push_back(label);
    return out;
  }
  // The configuration is checked before any widget exists, so a refused window leaves nothing
  // behind. The new window enters windows_ only after its constructor returns; a lookup of its
  // label during construction finds nothing. The returned pointer stays owned by the map.
  Result<Window*> create_window(const WindowConfig& config) override {
    if (auto allowed = check_new_window(config, windows_.count(config.label) != 0U); !allowed)
      return allowed.error();
    gtk::WebViewOptions options;
    options.context = engine_->context();
    options.automation = automation_;
    options.user_agent = user_agent_;
    options.file_drops_to_host = config.file_drop_handler;
    options.hardware_acceleration = hardware_acceleration_;
    // A related window that is not open is no error: the view is then built as an unrelated one on
    // the shared web context.
    if (!config.related_to.empty())
      if (auto related = windows_.find(config.related_to); related != windows_.end())
        options.related = related->second->web_view();
    for (const auto& plugin : plugins_) options.page_scripts.push_back(plugin->page_script());
    auto window = std::make_unique<gtk::HostWindow>(*this, config, options);
    plugins::make_room_for_menu_bar(*window);
    Window* raw = window.get();
    windows_[config.label] = std::move(window);
    return raw;
  }

  // The "destroy" handler runs inside gtk_widget_destroy and erases the map entry through
  // window_destroyed, so the iterator is invalid once that call returns.
  Result<void> destroy_window(std::string_view label) override {
    auto it = windows_.find(std::string(label));
    if (it == windows_.end()) return Error{"window not found: " + std::string(label)};
    // No delete-event: the window goes without a close request; "destroy" then forgets it.
    gtk_widget_destroy(it->second->widget());
    return ok();
  }

  Result<Tray*> create_tray(TrayConfig config) override {
    if (trays_.count(config.id) != 0U) return Error{"a tray with id `" + config.id + "` already exists"};
    // Copied before config is moved into make_tray, because the map still needs the key
    // afterwards.
    const std::string id = config.id;
    auto tray = gtk::make_tray(*this, std::move(config), {context_.product_name, context_.identifier});
    Tray* raw = tray.get();
    trays_[id] = std::move(tray);
    return raw;
  }
  Tray* tray_by_id(std::string_view id) override {
    auto it = trays_.find(std::string(id));
    return it == trays_.end() ? nullptr : it->second.get();
  }

  // Scales GDK's logical position by the factor of the monitor under the pointer: (700, 400) at
  // factor 2 gives (1400, 800). Without a monitor the factor is 1; without a display, seat or
  // pointer there is no answer.
  std::optional<Point> cursor_position() override {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr) return std::nullopt;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
    const double scale = monitor != nullptr ? gdk_monitor_get_scale_factor(monitor) : 1;
    return Point{x * scale, y * scale};
  }
  // Expects a physical point, because describe returns physical rectangles. Right and bottom edges
  // are exclusive: on a monitor at x 0 that is 1920 wide, 1919 is inside and 1920 is not. A point
  // in a gap between monitors gives no answer.
  std::optional<Monitor> monitor_from_point(Point point) override {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return std::nullopt;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
      Monitor m = describe(gdk_display_get_monitor(display, i));
      if (point.x >= m.position.x && point.x < m.position.x + m.size.width && point.y >= m.position.y &&
          point.y < m.position.y + m.size.height)
        return m;
    }
    return std::nullopt;
  }
  std::optional<Monitor> primary_monitor() override {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return std::nullopt;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // X servers without a primary output (Xvfb) count their first monitor as primary.
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0)
      monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr) return std::nullopt;
    return describe(monitor);
  }

  std::vector<Monitor> available_monitors() override {
    std::vector<Monitor> out;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return out;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
      out.push_back(describe(gdk_display_get_monitor(display, i)));
    return out;
  }
  std::optional<Monitor> monitor_of(const Window& window) override {
    auto it = windows_.find(window.label());
    GdkDisplay* display = gdk_display_get_default();
    if (it == windows_.end() || display == nullptr) return std::nullopt;
    // Null until the window is realized; such a window has no monitor yet.
    GdkWindow* surface = gtk_widget_get_window(it->second->widget());
    GdkMonitor* monitor = surface != nullptr ? gdk_display_get_monitor_at_window(display, surface) : nullptr;
    if (monitor == nullptr) return std::nullopt;
    return describe(monitor);
  }

  Result<void> emit(std::string_view event, const Json& payload) override {
    return deliver(event, std::nullopt, payload);
  }
  Result<void> emit_to(std::string_view window, std::string_view event, const Json& payload) override {
    return deliver(event, std::string(window), payload);
  }

  // Returns before the loop has stopped, because the quit is queued and work ahead of it still
  // runs. The code is stored before the flag, so whoever sees the request finds the matching code.
  void exit(int code) override {
    exit_code_ = code;
    exit_requested_ = true;
    // The level test keeps gtk_main_quit from being called when no loop is running.
    run_on_main_thread([] {
      if (gtk_main_level() > 0) gtk_main_quit();
    });
  }
  // The flag is set before exit is called, so finish is sure to see it once the quit takes effect.
  void restart() override {
    restart_requested_ = true;
    exit(0);
  }

  // The framework's own plugins are compared first, so an added plugin with one of their names is
  // never returned. Page calls find their plugins through this lookup too.
  Plugin* plugin(std::string_view name) override {
    if (name == event_plugin_.name()) return &event_plugin_;
    if (name == window_plugin_.name()) return &window_plugin_;
    if (name == app_plugin_.name()) return &app_plugin_;
    if (name == resources_plugin_.name()) return &resources_plugin_;
    if (name == menu_plugin_->name()) return menu_plugin_.get();
    for (auto& p : plugins_)
      if (p->name() == name) return p.get();
    return nullptr;
  }

  // WindowOwner
  void window_event(gtk::HostWindow& window, WindowEvent& event) override {
    // A move is also sent to the moved window's own page, in physical pixels: (100, 50) at factor
    // 2 arrives as x 200, y 100. The application's handler gets the event afterwards by reference,
    // which is how it can prevent a close.
    if (event.kind() == WindowEventKind::Moved) {
      const Position p = window.outer_position();
      const double s = window.scale_factor();
      (void)deliver(kWindowMovedEvent, window.label(),
                    Json{{"x", std::lround(p.x * s)}, {"y", std::lround(p.y * s)}});
    }
    if (window_event_) window_event_(*this, window, event);
  }
  void page_call(Invoke& call, bool own_origin) override {
    bridge::Routes routes{context_.acl, [this](std::string_view name) { return plugin(name); },
                          invoke_handler_};
    bridge::route_call(*this, call, own_origin, routes);
  }
  void page_replaced(const std::string& label) override { listeners_->drop_window(label); }
  void window_destroyed(const std::string& label) override {
    // This runs inside the window's own destroy handler, and label refers to a string within that
    // window. The object therefore has to outlive this call, which is why it is released from the
    // map here and deleted in a later turn of the loop.
    listeners_->drop_window(label);
    auto it = windows_.find(label);
    if (it == windows_.end()) return;
    // Deleted once GTK has finished destroying it; handlers may still hold the pointer until then.
    auto* dead = it->second.release();
    windows_.erase(it);
    g_idle_add(
        [](gpointer w) -> gboolean {
          delete static_cast<gtk::HostWindow*>(w);  // NOLINT
          return G_SOURCE_REMOVE;
        },
        dead);
  }
  void web_process_ended(const std::string& label, WebKitWebProcessTerminationReason reason) override {
    // Every view of the process reports the same end in one go: one line, one reload of every window,
    // the unrelated ones first so the related ones find their process again.
    if (reload_queued_) return;
    reload_queued_ = true;
    std::fprintf(stderr, "the web process of window %s ended (%s); loading every window again\n",
                 label.c_str(),
                 reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory limit" : "crashed");
    g_idle_add(
        [](gpointer self_ptr) -> gboolean {
          auto* self = static_cast<GtkApp*>(self_ptr);
          // Cleared before the reloads, so a process that ends again while they are under way can
          // queue another round.
          self->reload_queued_ = false;
          for (bool related : {false, true})
            for (const auto& [name, window] : self->windows_)
              if (window->related() == related) window->reload();
          return G_SOURCE_REMOVE;
        },
        this);
  }
  void run_on_main(std::function<void()> work) override { run_on_main_thread(std::move(work)); }
  // Reading empties the field, so an id serves one window only and a later set_focus does not
  // reuse it. The event time below works the same way, with 0 meaning none.
  std::string take_startup_id() override { return std::exchange(pending_startup_id_, {}); }
  std::uint32_t take_event_time() override { return std::exchange(pending_event_time_, 0U); }
  void present_with_event_time(std::uint32_t time) override { pending_event_time_ = time; }

  std::string startup_id() const override { return startup_id_; }
  void present_with_startup_id(std::string id) override {
    // An id no window took still ends the launcher's busy indication.
    if (!pending_startup_id_.empty()) gdk_notify_startup_complete_with_id(pending_startup_id_.c_str());
    // Waits here for the next window whose set_focus takes it; another id arriving first replaces
    // it.
    pending_startup_id_ = std::move(id);
  }

 private:
  // GDK reports logical pixels; the program works in physical ones.
  static Monitor describe(GdkMonitor* monitor) {
    // At factor 2, a monitor at logical (1920, 0) measuring 1280 by 720 becomes (3840, 0) and 2560
    // by 1440. The work area, which leaves out panels and docks, is scaled likewise.
    GdkRectangle whole{}, work{};
    gdk_monitor_get_geometry(monitor, &whole);
    gdk_monitor_get_workarea(monitor, &work);
    const int s = gdk_monitor_get_scale_factor(monitor);
    const char* model = gdk_monitor_get_model(monitor);
    return Monitor{{whole.x * s, whole.y * s}, {whole.width * s, whole.height * s},
                   {work.x * s, work.y * s},   {work.width * s, work.height * s},
                   static_cast<double>(s),     model != nullptr ? model : ""};
  }

  // Only the name is checked now. Listeners are matched when the queued work runs, so those added
  // or dropped in between count as they stand then, and ok means queued, not received. The closure
  // copies the name, label and payload because the caller's may be gone by that time.
  Result<void> deliver(std::string_view event, std::optional<std::string> window, const Json& payload) {
    if (auto valid = check_event_name(event); !valid) return valid;
    run_on_main_thread([this, event = std::string(event), window = std::move(window), payload] {
      std::optional<std::string_view> only;
      // A view into the closure's own string, which outlives the loop below.
      if (window) only = *window;
      for (const auto& listener : listeners_->targets(event, only))
        if (Window* w = get_window(listener.window)) w->eval(events::delivery_script(listener, payload));
    });
    return ok();
  }

  // Windows are created before setup runs, so setup can find them by label. The first window that
  // fails requests exit with code 101 and setup is skipped; windows already made stay until the
  // process ends.
  void ready() {
    for (const auto& config : context_.windows) {
      if (!config.create_at_start) continue;
      if (auto created = create_window(config); !created) {
        std::fprintf(stderr, "error while creating window %s: %s\n", config.label.c_str(),
                     created.error().message.c_str());
        exit(101);
        return;
      }
    }
    // The setup routine reports its own failure; the framework only ends the process.
    if (setup_)
      if (auto r = setup_(*this); !r) exit(101);
  }

  [[noreturn]] void finish() {
    std::fflush(nullptr);
    // No task may run past this point: a worker could otherwise reach a plugin or a window while they are
    // torn down, or run during exit's destructors. Plugins go only after that, so no worker ever sees them
    // gone; they go before a restart so whatever they hold (an instance lock) is free for the new process.
    runtime_.shutdown();
    plugins_.clear();
    if (restart_requested_) start_again(program_, args_, 101);
    // std::exit does not unwind the stack, so this object's own destructor does not run from here.
    // Whatever must be let go in order has to be cleared above.
    std::exit(exit_code_);
  }

  Context context_;
  std::unique_ptr<StateManager> state_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  SetupFn setup_;
  WindowEventFn window_event_;
  InvokeHandlerFn invoke_handler_;
  std::vector<std::string> args_;
  std::string program_;  // read at start, so a restart after an update runs the new program
  std::filesystem::path data_dir_;
  std::string startup_id_;                // this process's own, read before the toolkit takes it
  std::string pending_startup_id_;        // a handed-over launch's, for the window it brings forward
  std::uint32_t pending_event_time_ = 0;  // a global shortcut's key press, for the window it brings forward
  Runtime runtime_;
  // Shared with event_plugin_, which is constructed from it. Members are initialized in
  // declaration order, so this has to stay above the plugin.
  std::shared_ptr<events::ListenerRegistry> listeners_;
  // The framework's own commands: events, a page's commands on its own window, app queries, menus.
  events::EventPlugin event_plugin_;
  plugins::WindowCommandsPlugin window_plugin_;
  plugins::AppPlugin app_plugin_;
  resources::ResourcesPlugin resources_plugin_;
  std::unique_ptr<Plugin> menu_plugin_ = plugins::menu_plugin();
  std::unique_ptr<gtk::WebEngine> engine_;
  // Keyed by label. An entry leaves in window_destroyed, which takes over the deletion.
  std::map<std::string, std::unique_ptr<gtk::HostWindow>> windows_;
  std::map<std::string, std::unique_ptr<Tray>> trays_;
  std::string user_agent_;
  bool automation_ = false;
  bool hardware_acceleration_ = true;
  bool reload_queued_ = false;  // a web process's end is being answered
  // These three are atomic so that a worker calling exit or restart does not race with the main
  // thread's reads.
  std::atomic<int> exit_code_{0};
  std::atomic<bool> exit_requested_{false};
  std::atomic<bool> restart_requested_{false};
};

}  // namespace

// The order matters: the backend is chosen and the startup id saved before gtk_init_check opens
// the display, the folders are made before the engine is given them, and the plugins start last,
// on a complete app. A failed step returns its error and no app.
Result<std::unique_ptr<App>> Builder::build(Context context) {
  if (!context.display_backend.empty()) g_setenv("GDK_BACKEND", context.display_backend.c_str(), TRUE);
  // The toolkit takes this variable out of the environment when it opens the display.
  const char* startup_id = g_getenv("DESKTOP_STARTUP_ID");
  // Copied at once, because the pointer from g_getenv may not survive a change to the environment.
  std::string own_startup_id = startup_id != nullptr ? startup_id : "";
  if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open the X display"};
  if (!gtk::WebEngine::sandbox_available()) {
    if (context.require_web_sandbox)
      return Error{"the web pages cannot be sandboxed: install bwrap and xdg-dbus-proxy"};
    std::fputs("warning: bwrap or xdg-dbus-proxy is missing; the web pages run without a sandbox\n", stderr);
  }
  // A missing home is not an error by itself; the start fails only if no data folder can be
  // derived from it and XDG_DATA_HOME together.
  auto home = home_folder();
  auto data_dir =
      app_data_dir_for(context.identifier, g_getenv("XDG_DATA_HOME"), home ? home->c_str() : nullptr);
  if (!data_dir)
    return Error{"no folder for the app's data: HOME is unset and the user database names no home"};
  if (auto made = make_folders(*data_dir); !made) return made.error();
  if (auto made = gtk::WebEngine::make_folders(*data_dir); !made) return made.error();
  auto app = std::make_unique<GtkApp>(take(), std::move(context), own_command_line(), std::move(*data_dir),
                                      std::move(own_startup_id));
  if (auto r = app->initialize_plugins(); !r) return r.error();
  return std::unique_ptr<App>(std::move(app));
}

}  // namespace fw
