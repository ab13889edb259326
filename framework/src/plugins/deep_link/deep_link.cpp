/*
 * Keeps the link that started the program until a page asks for it, and announces links from later
 * launches as events. initialize creates the shared DeepLinks and feeds it this process's command
 * line; later launches come in through handle_deep_link_launch. The mutex guards the stored links
 * and the handed-out flag together.
 */
#include "plugins/deep_link/deep_link.hpp"

#include <utility>

#include "platform/posix/command_line.hpp"
#include "plugins/deep_link/deep_link_rule.hpp"
#include "plugins/unsupported_command.hpp"

namespace fw::plugins {

bool DeepLinks::take_launch(AppHandle& app, const std::vector<std::string>& arguments) {
  auto link = deep_link_of_launch(arguments, schemes_);
  if (!link) return false;
  {
    // The block ends the lock before emit runs, so whatever emit sets off can call take_current
    // without a deadlock.
    std::lock_guard lock(mutex_);
    if (!handed_out_) current_ = std::vector<std::string>{*link};
  }
  (void)app.emit(kNewUrlEvent, Json::array({*link}));
  return true;
}

void DeepLinks::take_own_launch(const std::vector<std::string>& arguments) {
  auto link = deep_link_of_launch(arguments, schemes_);
  if (!link) return;
  std::lock_guard lock(mutex_);
  current_ = std::vector<std::string>{*link};
}

std::optional<std::vector<std::string>> DeepLinks::take_current() {
  std::lock_guard lock(mutex_);
  // Set even when there is no link to give: after a first answer of null, later links reach pages
  // through the event alone.
  handed_out_ = true;
  return std::exchange(current_, std::nullopt);
}

std::optional<std::vector<std::string>> DeepLinks::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

// A list or string directly under "desktop" is accepted as well. Items that are not strings are
// dropped, and any other shape gives no schemes, so no link will match.
std::vector<std::string> deep_link_schemes(const Json& settings) {
  const Json* list = &settings;
  if (settings.is_object() && settings.contains("desktop")) {
    list = &settings["desktop"];
    if (list->is_object() && list->contains("schemes")) list = &(*list)["schemes"];
  }
  std::vector<std::string> schemes;
  if (list->is_string()) schemes.push_back(list->get<std::string>());
  if (list->is_array())
    for (const auto& s : *list)
      if (s.is_string()) schemes.push_back(s.get<std::string>());
  return schemes;
}

Result<void> DeepLinkPlugin::initialize(AppHandle& app) {
  const Json& plugins = app.context().plugins;
  Json settings = plugins.is_object() && plugins.contains(kDeepLinkName) ? plugins[kDeepLinkName] : Json();
  // The object must be managed before the next step looks it up to store the launch link.
  if (!app.state().manage<DeepLinks>(deep_link_schemes(settings)))
    return Error{"the deep-link plugin was registered twice"};
  app.state_of<DeepLinks>()->take_own_launch(own_command_line());
  return ok();
}

bool DeepLinkPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (command != "get_current") return reject_unsupported(call);
  auto* links = app.state_of<DeepLinks>();
  auto current = links ? links->take_current() : std::nullopt;
  call.resolver.resolve(current ? Json(*current) : Json(nullptr));
  return true;
}

std::unique_ptr<Plugin> deep_link() { return std::make_unique<DeepLinkPlugin>(); }

void handle_deep_link_launch(AppHandle& app, const std::vector<std::string>& arguments) {
  // Without the plugin there is no DeepLinks object, and the launch is ignored.
  if (auto* links = app.state_of<DeepLinks>()) links->take_launch(app, arguments);
}

}  // namespace fw::plugins
