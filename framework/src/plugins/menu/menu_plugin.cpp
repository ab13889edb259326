/*
 * Carries the three menu commands from a page's call to the model and the presenter. handle sorts
 * the call by name and passes its work to the main thread, where run reads the arguments, changes
 * the model and returns the value or error that settles the call. The handle answered by "new" is
 * what "append" and "set_as_app_menu" later name.
 */
#include "plugins/menu/menu_plugin.hpp"

#include "plugins/unsupported_command.hpp"

namespace fw::plugins::menu {

void item_chosen(AppHandle& app, const std::string& window, const std::string& id) {
  (void)app.emit_to(window, kItemChosenEvent, Json{{"id", id}});
}

bool MenuPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (command != "new" && command != "append" && command != "set_as_app_menu")
    return reject_unsupported(call);
  // The model and the toolkit's widgets live on the main thread.
  app.run_on_main_thread([this, &app, call, command = std::string(command)] {
    auto answer = run(app, call, command);
    if (answer) {
      call.resolver.resolve(answer.value());
    } else {
      call.resolver.reject(Json(answer.error().message));
    }
  });
  return true;
}

Result<Json> MenuPlugin::run(AppHandle& app, const Invoke& call, std::string_view command) {
  if (command == "new") {
    auto spec = read_new_args(call.body);
    if (!spec) return spec.error();
    auto handle = model_.add(std::move(spec.value()), call.window);
    if (!handle) return handle.error();
    return Json(handle.value());
  }
  if (command == "append") {
    auto args = read_append_args(call.body);
    if (!args) return args.error();
    if (auto done = model_.append(args.value().menu, args.value().items); !done) return done.error();
    return Json(nullptr);
  }
  auto menu = read_menu_arg(call.body);
  if (!menu) return menu.error();
  auto tree = model_.tree(menu.value());
  if (!tree) return tree.error();
  if (auto shown = presenter_->show_app_menu(app, call.window, tree.value()); !shown) return shown.error();
  // Reached only once the presenter has succeeded: after a refusal the window's entries are all
  // still in the model, so the page can call again with the same handles.
  model_.release_except(call.window, menu.value());
  return Json(nullptr);
}

}  // namespace fw::plugins::menu
