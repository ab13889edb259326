/*
 * Answers each supported query with one constant or one field of the app's context, and passes an
 * unlisted name to reject_unsupported.
 */
#include "plugins/app/app_plugin.hpp"

#include "plugins/unsupported_command.hpp"

namespace fw::plugins {

bool AppPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  const Context& context = app.context();
  if (command == "name") {
    call.resolver.resolve(context.product_name);
  } else if (command == "version") {
    call.resolver.resolve(context.version);
  } else if (command == "identifier") {
    call.resolver.resolve(context.identifier);
  } else if (command == "framework_version") {
    // The constant is a string_view, so an owned string is built from it for the reply.
    call.resolver.resolve(std::string(kFrameworkVersion));
  } else if (command == "bundle_type") {
    call.resolver.resolve(nullptr);
  } else if (command == "supports_multiple_windows") {
    call.resolver.resolve(true);
  } else {
    return reject_unsupported(call);
  }
  return true;
}

}  // namespace fw::plugins
