/*
 * Settles where one page call goes and turns refusals and exceptions into rejections. The origin
 * test comes first, then commands that split_framework_command recognises pass the ACL to their
 * plugin, and the rest go to the invoke handler.
 */
#include "bridge/router.hpp"

#include <exception>

#include "bridge/protocol.hpp"

namespace fw::bridge {

namespace {

// A handler that throws must not leave the page waiting or take the host down.
template <class F>
bool guarded(const Invoke& call, F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    call.resolver.reject(Runtime::panic_text(e.what()));
  } catch (...) {
    call.resolver.reject(Runtime::panic_text(nullptr));
  }
  // True even after an exception, because the rejection was already the answer; false would make
  // route_call reject the same call again as not found.
  return true;
}

}  // namespace

void route_call(AppHandle& app, Invoke& call, bool own_origin, const Routes& routes) {
  if (!own_origin) {
    call.resolver.reject(not_allowed_text(call.command));
    return;
  }
  if (auto fc = split_framework_command(call.command)) {
    Admission admission =
        routes.acl ? routes.acl(call.command, call.window, own_origin) : Admission{true, {}};
    if (!admission.allowed) {
      call.resolver.reject(not_allowed_text(call.command));
      return;
    }
    Plugin* plugin = routes.plugin ? routes.plugin(fc->plugin) : nullptr;
    // A missing plugin and a plugin that returns false both leave the call unanswered, so both end
    // in the not-found rejection.
    bool taken =
        plugin != nullptr && guarded(call, [&] { return plugin->handle(app, call, fc->command, admission); });
    if (!taken) call.resolver.reject(not_found_text(call.command));
    return;
  }
  bool taken = routes.invoke_handler && guarded(call, [&] { return routes.invoke_handler(app, call); });
  if (!taken) call.resolver.reject(not_found_text(call.command));
}

}  // namespace fw::bridge
