#include "plugins/window_commands/window_commands.hpp"

#include <functional>

#include "plugins/unsupported_command.hpp"

namespace fw::plugins {
namespace {

using WindowAction = std::function<Result<void>(Window&)>;

// Windows are touched only on the main thread; the answer goes out from there.
void on_calling_window(AppHandle& app, const Invoke& call, WindowAction action) {
  app.run_on_main_thread([&app, label = call.window, resolver = call.resolver, action = std::move(action)] {
    Window* window = app.get_window(label);
    if (window == nullptr) {
      resolver.reject(Json("window not found: " + label));
      return;
    }
    auto done = action(*window);
    if (done) {
      resolver.resolve(nullptr);
    } else {
      resolver.reject(Json(done.error().message));
    }
  });
}

}  // namespace

bool WindowCommandsPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (command == "set_title") {
    const Json* args = std::get_if<Json>(&call.body);
    if (args == nullptr || !args->is_object() || !args->contains("title") || !(*args)["title"].is_string()) {
      call.resolver.reject(Json("set_title expects `title` as a string"));
      return true;
    }
    on_calling_window(
        app, call, [title = (*args)["title"].get<std::string>()](Window& w) { return w.set_title(title); });
    return true;
  }
  if (command == "show") {
    on_calling_window(app, call, [](Window& w) { return w.show(); });
    return true;
  }
  if (command == "hide") {
    on_calling_window(app, call, [](Window& w) { return w.hide(); });
    return true;
  }
  if (command == "set_focus") {
    on_calling_window(app, call, [](Window& w) { return w.set_focus(); });
    return true;
  }
  return reject_unsupported(call);
}

std::unique_ptr<Plugin> window_commands() { return std::make_unique<WindowCommandsPlugin>(); }

}  // namespace fw::plugins
