/*
 * Lets a test drive code written against AppHandle and Window with no desktop, then read back what
 * it did. FakeApp owns its windows and trays in maps keyed by label and id and hands out raw
 * pointers into them. Window changes that return a Result go through FakeWindow::record, which
 * logs the call and then either fails on request or applies it. A test sets fields such as cursor,
 * monitors or fail_tray before the call and reads emitted, destroyed or a window's calls after it.
 */
#pragma once
// A display-free AppHandle for unit tests: windows and emits are recorded, main-thread work runs at once.
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fw/app.hpp"
#include "fw/recording_tray.hpp"
#include "fw/rules.hpp"

namespace fw::testing {

// Keeps just enough state for the getters to answer. A title, a stacking change or an unminimize
// leaves nothing but its entry in calls.
class FakeWindow : public Window {
 public:
  explicit FakeWindow(WindowConfig config) : config_(std::move(config)), visible_(config_.visible) {}

  const std::string& label() const override { return config_.label; }
  Result<void> show() override {
    return record("show", [&] { visible_ = true; });
  }
  Result<void> hide() override {
    return record("hide", [&] { visible_ = false; });
  }
  Result<void> set_focus() override {
    return record("set_focus", [&] { focused_ = true; });
  }
  Result<void> unminimize() override {
    return record("unminimize", [] {});
  }
  Result<void> set_title(const std::string& t) override {
    return record("set_title:" + t, [] {});
  }
  Result<void> set_position(Position p) override {
    return record("set_position", [&] { position_ = p; });
  }
  Result<void> set_physical_position(Position p) override {
    // Kept in logical pixels, as a real window reports its place.
    return record("set_physical_position", [&] {
      // With scale 1.5 a physical x of 300 is stored as 200. lround goes to the nearest pixel,
      // where a plain cast would cut towards zero.
      position_ = {static_cast<int>(std::lround(p.x / scale)), static_cast<int>(std::lround(p.y / scale))};
    });
  }
  Result<void> set_size(Size s) override {
    // A refused size returns before record, so it is not logged and does not use up fail_next.
    if (auto valid = check_window_size(s); !valid) return valid;
    return record("set_size", [&] { size_ = s; });
  }
  Result<void> set_always_on_top(bool on) override {
    return record(on ? "on_top:1" : "on_top:0", [] {});
  }
  Result<void> set_always_on_bottom(bool on) override {
    return record(on ? "on_bottom:1" : "on_bottom:0", [] {});
  }
  Result<void> start_dragging() override {
    return record("start_dragging", [] {});
  }
  Result<void> close() override {
    // Sets a flag and no more: the window stays in FakeApp's map, and pointers to it stay valid,
    // until destroy_window erases it.
    return record("close", [&] { closed = true; });
  }
  bool is_visible() const override { return visible_; }
  bool is_focused() const override { return focused_; }
  Position outer_position() const override { return position_; }
  Size outer_size() const override { return size_; }
  double scale_factor() const override { return scale; }
  // A stand-in handle: tells "with this window" apart from "without a window".
  void* native_handle() const override { return const_cast<FakeWindow*>(this); }
  void eval(const std::string& script) override { scripts.push_back(script); }
  const WindowConfig& config() const { return config_; }

  std::vector<std::string> calls;
  std::vector<std::string> scripts;
  std::string fail_next;  // name of the next call that fails ("hide"), with this text as its error
  bool closed = false;
  double scale = 1;  // what scale_factor() reports

 private:
  template <class F>
  Result<void> record(const std::string& name, F apply) {
    calls.push_back(name);
    // rfind from position 0 is a prefix test, so "set_title" matches "set_title:Home" and "on_top"
    // matches both on_top:1 and on_top:0. The failing call is already in calls, but apply is
    // skipped and the window's state stays as it was. Clearing fail_next limits the failure to one
    // call.
    if (!fail_next.empty() && name.rfind(fail_next, 0) == 0) {
      fail_next.clear();
      return Error{"injected failure of " + name};
    }
    apply();
    return ok();
  }
  // Must stay ahead of visible_ and size_: members are initialised in declaration order, and both
  // read their first value from it.
  WindowConfig config_;
  bool visible_;
  bool focused_ = false;
  Position position_{};
  Size size_{config_.width, config_.height};
};

struct Emitted {
  std::string target;  // empty for every window
  std::string event;
  Json payload;
};

// emits_mutex_ covers the writes to emitted, so emits may come from several threads. A test reads
// that vector without the lock and should do so once the emitting work has finished.
class FakeApp : public AppHandle {
 public:
  explicit FakeApp(Context context = {}) : context_(std::move(context)), runtime_(2, 2) {}

  StateManager& state() override { return state_; }
  Runtime& runtime() override { return runtime_; }
  const Context& context() const override { return context_; }
  std::filesystem::path app_data_dir() const override { return data_dir; }
  std::vector<std::string> process_args() const override { return args; }
  // The work runs on the calling thread and is done when this returns, so a caller that waits for
  // its result finds it ready. The mutex lets one thread in at a time, and being recursive it lets
  // work call this method again without a deadlock.
  void run_on_main_thread(std::function<void()> work) override {
    std::lock_guard lock(main_);
    work();
  }
  Window* get_window(std::string_view label) override {
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second.get();
  }
  std::vector<std::string> window_labels() const override {
    std::vector<std::string> out;
    for (const auto& [label, w] : windows_) out.push_back(label);
    return out;
  }
  Result<Window*> create_window(const WindowConfig& config) override {
    // The label is looked up before operator[] below inserts it, so a refused config leaves no
    // empty slot behind.
    if (auto allowed = check_new_window(config, windows_.count(config.label) != 0U); !allowed)
      return allowed.error();
    auto& slot = windows_[config.label];
    slot = std::make_unique<FakeWindow>(config);
    return static_cast<Window*>(slot.get());
  }
  Result<void> destroy_window(std::string_view label) override {
    auto it = windows_.find(std::string(label));
    if (it == windows_.end()) return Error{"window not found: " + std::string(label)};
    if (!fail_destroy.empty()) return Error{fail_destroy};
    // The label is copied out before erase, which frees the key that it->first refers to. Pointers
    // to this window dangle from then on.
    destroyed.push_back(it->first);
    windows_.erase(it);
    return ok();
  }
  // The downcast holds because windows_ stores nothing but FakeWindow objects.
  FakeWindow* fake_window(std::string_view label) { return static_cast<FakeWindow*>(get_window(label)); }
  Result<Tray*> create_tray(TrayConfig config) override {
    if (!fail_tray.empty()) return Error{fail_tray};
    if (trays_.count(config.id)) return Error{"a tray with id `" + config.id + "` already exists"};
    // The slot is taken while config.id is still intact; the next line moves config into the tray.
    auto& slot = trays_[config.id];
    slot = std::make_unique<RecordingTray>(std::move(config));
    return static_cast<Tray*>(slot.get());
  }
  Tray* tray_by_id(std::string_view id) override { return recording_tray(id); }
  RecordingTray* recording_tray(std::string_view id) {
    auto it = trays_.find(std::string(id));
    return it == trays_.end() ? nullptr : it->second.get();
  }
  // Destroys the tray, so pointers to it dangle; an unknown id changes nothing.
  void remove_tray(std::string_view id) { trays_.erase(std::string(id)); }
  std::optional<Point> cursor_position() override { return cursor; }
  std::optional<Monitor> monitor_from_point(Point p) override {
    // The left and top edges belong to a monitor, the right and bottom ones do not. With two
    // screens 1920 wide side by side, x = 1919 is on the first and x = 1920 on the second. Where
    // monitors overlap, the earlier one in the list wins.
    for (const auto& m : monitors)
      if (p.x >= m.position.x && p.x < m.position.x + m.size.width && p.y >= m.position.y &&
          p.y < m.position.y + m.size.height)
        return m;
    return std::nullopt;
  }
  std::optional<Monitor> primary_monitor() override {
    if (monitors.empty()) return std::nullopt;
    return monitors.front();
  }
  std::vector<Monitor> available_monitors() override { return monitors; }
  // The monitor under the window's top-left corner (physical pixels).
  std::optional<Monitor> monitor_of(const Window& window) override {
    // outer_position is in logical pixels and monitors are matched in physical ones: a window at x
    // = 100 with scale 1.5 is looked up at 150.
    const Position p = window.outer_position();
    const double s = window.scale_factor();
    return monitor_from_point({p.x * s, p.y * s});
  }
  Result<void> emit(std::string_view event, const Json& payload) override {
    if (auto valid = check_event_name(event); !valid) return valid;
    std::lock_guard lock(emits_mutex_);
    emitted.push_back({"", std::string(event), payload});
    return ok();
  }
  Result<void> emit_to(std::string_view window, std::string_view event, const Json& payload) override {
    // A bad event name is returned without recording anything. The window label is not checked
    // against windows_, so an emit to a window that does not exist is recorded too.
    if (auto valid = check_event_name(event); !valid) return valid;
    std::lock_guard lock(emits_mutex_);
    emitted.push_back({std::string(window), std::string(event), payload});
    return ok();
  }
  void present_with_event_time(std::uint32_t time) override { event_times.push_back(time); }
  // Returns to the caller, unlike a real exit, so the code after the call still runs; -1 means no
  // exit was asked for unless -1 itself was passed.
  void exit(int code) override { exit_code = code; }
  void restart() override { restarted = true; }
  Plugin* plugin(std::string_view name) override {
    // The first match wins when two plugins share a name, and ownership stays with plugins.
    for (auto& p : plugins)
      if (p->name() == name) return p.get();
    return nullptr;
  }

  std::vector<Emitted> emitted;
  std::vector<std::uint32_t> event_times;        // what present_with_event_time was given, in order
  std::vector<std::string> destroyed;            // labels removed by destroy_window, in order
  std::string fail_destroy;                      // when set, destroy_window fails with this text
  std::vector<std::unique_ptr<Plugin>> plugins;  // what plugin() finds, by name
  std::string fail_tray;                         // when set, create_tray fails with this text
  std::optional<Point> cursor;                   // what cursor_position() reports
  std::vector<Monitor> monitors;                 // the first is the primary one
  std::vector<std::string> args;                 // what process_args() reports
  int exit_code = -1;
  bool restarted = false;
  std::filesystem::path data_dir = std::filesystem::temp_directory_path();

 private:
  Context context_;
  StateManager state_;
  Runtime runtime_;
  std::recursive_mutex main_;
  std::mutex emits_mutex_;
  std::map<std::string, std::unique_ptr<FakeWindow>> windows_;
  std::map<std::string, std::unique_ptr<RecordingTray>> trays_;
};

}  // namespace fw::testing
