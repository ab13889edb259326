/*
 * Answers the page's two process commands by ending or restarting the program through the app
 * handle. A call is settled on its resolver before the app is told to exit or restart, and a bad
 * exit code rejects the call and leaves the program running. Other commands get the shared
 * unsupported answer.
 */
#include "plugins/process/process_plugin.hpp"

#include <limits>

#include "plugins/single_instance/single_instance.hpp"
#include "plugins/unsupported_command.hpp"

namespace fw::plugins {

Result<int> exit_code_argument(const InvokeBody& body) {
  const Json* args = std::get_if<Json>(&body);
  if (args == nullptr) return Error{"exit expects named arguments, not bytes"};
  // No arguments or `{}` means 0, but an explicit `"code": null` counts as present and fails the
  // integer check below.
  if (args->is_null() || (args->is_object() && !args->contains("code"))) return 0;
  if (!args->is_object()) return Error{"exit expects named arguments"};
  const Json& code = (*args)["code"];
  if (!code.is_number_integer()) return Error{"exit expects `code` to be an integer"};
  auto value = code.get<long long>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return Error{"exit code out of range"};
  return static_cast<int>(value);
}

bool ProcessPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (command == "exit") {
    auto code = exit_code_argument(call.body);
    if (!code) {
      call.resolver.reject(Json(code.error().message));
      return true;
    }
    // Resolved first, since the exit may leave no later moment to answer.
    call.resolver.resolve(nullptr);
    app.exit(code.value());
    return true;
  }
  if (command == "restart") {
    call.resolver.resolve(nullptr);
    // The new process must find the lock free, or it would hand its launch to this one and both would end.
    release_single_instance(app);
    app.restart();
    return true;
  }
  return reject_unsupported(call);
}

std::unique_ptr<Plugin> process() { return std::make_unique<ProcessPlugin>(); }

}  // namespace fw::plugins
