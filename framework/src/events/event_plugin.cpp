/*
 * Answers the four event commands by checking their JSON arguments and then changing the listener
 * registry or emitting through the app. The event name is checked before any command acts, so a
 * bad name never reaches the registry or an emit. Once a command name is accepted, handle returns
 * true even for bad arguments, since the call has then been answered.
 */
#include "events/event_plugin.hpp"

#include "fw/args.hpp"
#include "fw/rules.hpp"

namespace fw::events {

namespace {

using args::invalid_args_text;
using args::string_arg;

// A missing or non-conforming name comes back as an error whose message handle passes to the page
// unchanged.
Result<std::string> event_arg(const Json& args, std::string_view command) {
  auto name = string_arg(&args, command, "event");
  if (!name) return name;
  if (auto valid = check_event_name(name.value()); !valid)
    return Error{invalid_args_text("event", command, valid.error().message)};
  return name;
}

}  // namespace

bool EventPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (command != "listen" && command != "unlisten" && command != "emit" && command != "emit_to") return false;
  const Json* args = std::get_if<Json>(&call.body);
  if (args == nullptr || !args->is_object()) {
    call.resolver.reject("command " + std::string(command) + " expects a JSON object of arguments");
    return true;
  }
  auto event = event_arg(*args, command);
  if (!event) {
    call.resolver.reject(event.error().message);
    return true;
  }
  // A missing payload becomes JSON null, so an emit without one still goes out.
  Json payload = args->value("payload", Json());

  if (command == "listen" || command == "unlisten") {
    auto it = args->find(command == "listen" ? "handler" : "eventId");
    if (it == args->end() || !it->is_number_integer()) {
      call.resolver.reject(
          invalid_args_text(command == "listen" ? "handler" : "eventId", command, "expected an integer"));
      return true;
    }
    auto id = it->get<std::int64_t>();
    if (command == "listen") {
      registry_->add(call.window, event.value(), id);
      call.resolver.resolve(id);
    } else {
      // The result is not looked at, so unlisten also resolves when no such listener was
      // registered.
      registry_->remove(call.window, event.value(), id);
      call.resolver.resolve(nullptr);
    }
    return true;
  }

  // Both emit forms leave their outcome here, so one place below answers the page.
  Result<void> sent = ok();
  if (command == "emit") {
    sent = app.emit(event.value(), payload);
  } else {
    auto target = string_arg(args, command, "target");
    if (!target) {
      call.resolver.reject(target.error().message);
      return true;
    }
    sent = app.emit_to(target.value(), event.value(), payload);
  }
  if (sent)
    call.resolver.resolve(nullptr);
  else
    call.resolver.reject(sent.error().message);
  return true;
}

}  // namespace fw::events
