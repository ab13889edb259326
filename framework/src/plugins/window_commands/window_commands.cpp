/*
 * Answers the window commands of a page by finding the command, checking its arguments and running
 * a query against the calling window. Argument errors are rejected directly in the handler; valid
 * work is posted to the main thread, where the window is looked up and the promise settled.
 * Commands without arguments come from a table, while those with arguments build their action per
 * call. Positions and sizes leave here as whole physical pixels.
 */
#include "plugins/window_commands/window_commands.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "fw/args.hpp"
#include "plugins/unsupported_command.hpp"

namespace fw::plugins {
namespace {

using WindowQuery = std::function<Result<Json>(AppHandle&, Window&)>;

// Windows are touched only on the main thread; the answer goes out from there.
void on_calling_window(AppHandle& app, const Invoke& call, WindowQuery query) {
  // The work may run after the handler has returned, so label, resolver and query are captured by
  // value. `app` is held by reference and has to outlive the posted call.
  app.run_on_main_thread([&app, label = call.window, resolver = call.resolver, query = std::move(query)] {
    // Looked up by label at this point, not before posting, because the window may have closed in
    // between; the page then gets an error instead of a call on a dead pointer.
    Window* window = app.get_window(label);
    if (window == nullptr) {
      resolver.reject(Json("window not found: " + label));
      return;
    }
    auto answer = query(app, *window);
    if (answer) {
      resolver.resolve(std::move(answer).value());
    } else {
      resolver.reject(Json(answer.error().message));
    }
  });
}

// An action whose answer is null.
WindowQuery act(std::function<Result<void>(Window&)> action) {
  // Adapts an action to the query signature: its error is passed on unchanged and success becomes
  // JSON null, which resolves the call with no value.
  return [action = std::move(action)](AppHandle&, Window& w) -> Result<Json> {
    if (auto done = action(w); !done) return done.error();
    return Json(nullptr);
  };
}

// lround rounds halves away from zero, so 10.5 becomes 11 and -10.5 becomes -11, also for monitors
// left of or above the origin.
Json position_json(double x, double y) { return Json{{"x", std::lround(x)}, {"y", std::lround(y)}}; }
Json size_json(double width, double height) {
  return Json{{"width", std::lround(width)}, {"height", std::lround(height)}};
}

// Physical pixels, as every monitor query reports them.
Json monitor_json(const Monitor& m) {
  return Json{{"name", m.name.empty() ? Json(nullptr) : Json(m.name)},
              {"position", position_json(m.position.x, m.position.y)},
              {"size", size_json(m.size.width, m.size.height)},
              {"workArea",
               {{"position", position_json(m.work_position.x, m.work_position.y)},
                {"size", size_json(m.work_size.width, m.work_size.height)}}},
              {"scaleFactor", m.scale_factor}};
}

// No monitor is a valid answer, given as null, not an error.
Json optional_monitor(const std::optional<Monitor>& m) { return m ? monitor_json(*m) : Json(nullptr); }

// A whole number of pixels that fits a 32-bit coordinate.
Result<int> pixel_arg(const Json& args, std::string_view command, std::string_view key) {
  auto it = args.find(std::string(key));
  if (it == args.end())
    return Error{args::invalid_args_text(key, command, args::missing_key_text(command, key))};
  if (!it->is_number()) return Error{args::invalid_args_text(key, command, "expected a number")};
  // Read as a double so that 10 and 10.0 are both accepted while 10.5 is refused. A double holds
  // every 32-bit integer exactly, so nothing is lost here.
  const double value = it->get<double>();
  // The range test has to come before the cast, since converting an out-of-range double to int is
  // undefined. 2147483647 passes and 2147483648 is refused.
  if (!std::isfinite(value) || value != std::floor(value) || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max())
    return Error{args::invalid_args_text(key, command, "expected a whole number of pixels")};
  return static_cast<int>(value);
}

Result<Json> physical_outer_size(AppHandle&, Window& w) {
  const Size s = w.outer_size();
  const double f = w.scale_factor();
  // The window reports logical units; multiplying by its scale factor gives physical ones. A width
  // of 801 at scale 1.5 is 1201.5 and is sent as 1202.
  return size_json(s.width * f, s.height * f);
}

Result<Json> physical_outer_position(AppHandle&, Window& w) {
  const Position p = w.outer_position();
  const double f = w.scale_factor();
  // Scaled like the size, so a page can compare it with monitor positions and hand it back to
  // "set_position" unchanged.
  return position_json(p.x * f, p.y * f);
}

Result<Json> all_monitors(AppHandle& app, Window&) {
  Json out = Json::array();
  for (const auto& m : app.available_monitors()) out.push_back(monitor_json(m));
  return out;
}

Result<Json> pointer_position(AppHandle& app, Window&) {
  auto p = app.cursor_position();
  // Unlike a missing monitor, an unknown pointer position rejects the call.
  if (!p) return Error{"the pointer position is not known"};
  return position_json(p->x, p->y);
}

// The commands that take no arguments.
const std::map<std::string_view, WindowQuery>& plain_commands() {
  // Built on first use and kept for the life of the process. The keys are views of string
  // literals, so they stay valid; a key made from a temporary string would dangle.
  static const std::map<std::string_view, WindowQuery> table = {
      {"show", act([](Window& w) { return w.show(); })},
      {"hide", act([](Window& w) { return w.hide(); })},
      {"set_focus", act([](Window& w) { return w.set_focus(); })},
      {"start_dragging", act([](Window& w) { return w.start_dragging(); })},
      {"is_visible", [](AppHandle&, Window& w) -> Result<Json> { return Json(w.is_visible()); }},
      {"scale_factor", [](AppHandle&, Window& w) -> Result<Json> { return Json(w.scale_factor()); }},
      {"outer_size", physical_outer_size},
      {"outer_position", physical_outer_position},
      {"current_monitor",
       [](AppHandle& app, Window& w) -> Result<Json> { return optional_monitor(app.monitor_of(w)); }},
      {"primary_monitor",
       [](AppHandle& app, Window&) -> Result<Json> { return optional_monitor(app.primary_monitor()); }},
      {"available_monitors", all_monitors},
      {"cursor_position", pointer_position},
  };
  return table;
}

Result<Position> position_args(const Invoke& call) {
  const Json* named = args::named(call.body);
  // With no named arguments at all, the error is the one for a missing `x`, the first key that
  // would have been read.
  if (named == nullptr)
    return Error{args::invalid_args_text("x", call.command, args::missing_key_text(call.command, "x"))};
  // `x` is checked before `y`, so when both are bad the page hears about `x` alone.
  auto x = pixel_arg(*named, call.command, "x");
  if (!x) return x.error();
  auto y = pixel_arg(*named, call.command, "y");
  if (!y) return y.error();
  return Position{x.value(), y.value()};
}

}  // namespace

bool WindowCommandsPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (auto it = plain_commands().find(command); it != plain_commands().end()) {
    // The table's query is copied into the posted work; the table itself is not changed.
    on_calling_window(app, call, it->second);
    return true;
  }
  if (command == "set_title") {
    const Json* args = std::get_if<Json>(&call.body);
    // The type is tested before `get`, because asking a JSON number or null for a string would
    // throw.
    if (args == nullptr || !args->is_object() || !args->contains("title") || !(*args)["title"].is_string()) {
      call.resolver.reject(Json("set_title expects `title` as a string"));
      return true;
    }
    // The title is copied out of the request now, as the action runs later on the main thread.
    on_calling_window(app, call, act([title = (*args)["title"].get<std::string>()](Window& w) {
                        return w.set_title(title);
                      }));
    return true;
  }
  if (command == "set_position") {
    // Both coordinates must be valid before anything is posted, so a bad `y` never moves the
    // window halfway.
    auto position = position_args(call);
    if (!position) {
      call.resolver.reject(Json(position.error().message));
      return true;
    }
    // Physical pixels, the unit of every monitor and position the pages read.
    on_calling_window(app, call,
                      act([p = position.value()](Window& w) { return w.set_physical_position(p); }));
    return true;
  }
  // Succeeds without reading the arguments or looking up the window, so pages can call it without
  // handling a failure.
  if (command == "set_badge_count") {
    // This desktop shows no count on a window's button.
    call.resolver.resolve(nullptr);
    return true;
  }
  return reject_unsupported(call);
}

std::unique_ptr<Plugin> window_commands() { return std::make_unique<WindowCommandsPlugin>(); }

}  // namespace fw::plugins
