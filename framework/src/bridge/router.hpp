#pragma once
// Where one call from a page goes: refused when the page is not one of ours, framework commands through
// the ACL to their plugin, everything else to the program's command handler. Every call is answered once.
#include <functional>
#include <string_view>

#include "fw/app.hpp"

namespace fw::bridge {

struct Routes {
  Acl acl;                                               // empty: admitted from the app's own pages
  std::function<Plugin*(std::string_view name)> plugin;  // by plugin name
  InvokeHandlerFn invoke_handler;
};

// `own_origin`: the calling page is one of the app's own asset pages (checked by the transport).
void route_call(AppHandle& app, Invoke& call, bool own_origin, const Routes& routes);

}  // namespace fw::bridge
