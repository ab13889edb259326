#pragma once
// Calls one admitted command of a plugin the way the bridge would, from a page of our own origin in the
// window labelled `window`, and returns how it was answered.
#include <string>
#include <string_view>

#include "fw/app.hpp"

namespace fw::testing {

struct PluginAnswer {
  bool taken = false;  // the plugin had such a command
  bool ok = false;
  Json value = "no answer";
};

inline PluginAnswer call_plugin(Plugin& plugin, AppHandle& app, const std::string& window,
                                std::string_view command, InvokeBody body = Json::object(),
                                const Admission& admission = Admission{true, {}}) {
  PluginAnswer answer;
  Invoke invoke{"plugin:" + plugin.name() + "|" + std::string(command),
                std::move(body),
                window,
                window,
                "app://localhost",
                Resolver([&](bool ok, const Json& value) {
                  answer.ok = ok;
                  answer.value = value;
                })};
  answer.taken = plugin.handle(app, invoke, command, admission);
  return answer;
}

}  // namespace fw::testing
