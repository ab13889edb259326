/*
 * Turns page calls into desktop notifications and carries clicks back to the page. A "notify" call
 * is read and cut to size, paired with a copy of the buttons registered for its action type, then
 * goes through two callbacks: the server's features, then show. The id the server answers becomes
 * the key in sent_, which lets report_action find the window and the page's own id until the
 * notification closes. Action types must be registered before the "notify" that names them, and
 * initialize must run before reports can reach a page.
 */
#include "plugins/notification/notification_plugin.hpp"

#include <cstdio>
#include <utility>

#include "fw/args.hpp"
#include "plugins/unsupported_command.hpp"

namespace fw::plugins {

namespace {

Error invalid(std::string_view key, std::string_view command, std::string_view reason) {
  return Error{args::invalid_args_text(key, command, reason)};
}

// A missing key and a null count the same: an error if the field is required, otherwise an empty
// string. A value of another type is an error even for an optional field.
Result<std::string> text_field(const Json& object, const char* key, std::string_view command, bool required) {
  if (!object.contains(key) || object[key].is_null()) {
    if (required) return Error{args::missing_key_text(command, key)};
    return std::string();
  }
  if (!object[key].is_string()) return invalid(key, command, "expected a string");
  return object[key].get<std::string>();
}

// Cut at a character boundary, with an ellipsis, so a huge text never reaches the desktop's server.
std::string cut_text(std::string text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  constexpr std::string_view kEllipsis = "\u2026";
  // The ellipsis takes three bytes, so max_bytes must be at least 3 or the subtraction wraps. With
  // a limit of 256, end starts at 253. While text[end], the first byte to drop, is a continuation
  // byte, the cut moves back: a two-byte character at 252 and 253 goes as a whole and 252 bytes
  // stay.
  std::size_t end = max_bytes - kEllipsis.size();
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) --end;
  text.resize(end);
  text += kEllipsis;
  return text;
}

// Stops at the first bad entry and returns its error, so the caller gets the whole list in the
// page's order or none of it.
Result<std::vector<ActionButton>> read_buttons(const Json& list) {
  if (!list.is_array()) return invalid("actions", "register_action_types", "expected a list");
  std::vector<ActionButton> buttons;
  for (const auto& item : list) {
    if (!item.is_object()) return invalid("actions", "register_action_types", "expected objects");
    auto id = text_field(item, "id", "register_action_types", true);
    if (!id) return id.error();
    auto title = text_field(item, "title", "register_action_types", true);
    if (!title) return title.error();
    // The click on the notification itself has this id; a button may not pose as it.
    if (id.value().empty() || id.value() == kBodyClickAction)
      return invalid("actions", "register_action_types",
                     "an action id must be neither empty nor \"default\"");
    buttons.push_back({std::move(id.value()), std::move(title.value())});
  }
  return buttons;
}

// A leading dot or hyphen is refused although both may appear later: "org.app" passes, ".app",
// "-app" and "a/b" do not. The ranges are spelled out so that the answer does not depend on the
// locale.
bool is_plain_name(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.' || name.front() == '-') return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// Settings of the wrong shape are no error here: whatever is missing, not a string or not plain
// gives an empty name.
std::string plain_name_field(const Json& settings, const char* key) {
  if (!settings.is_object() || !settings.contains(key) || !settings[key].is_string()) return {};
  std::string value = settings[key].get<std::string>();
  return is_plain_name(value) ? value : std::string();
}

void log_to_stderr(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

NotificationIdentity read_notification_identity(const Json& settings) {
  return {plain_name_field(settings, "icon"), plain_name_field(settings, "desktopEntry")};
}

Result<NotificationRequest> read_notify_options(const InvokeBody& body) {
  const Json* args = args::named(body);
  if (args == nullptr || !args->contains("options"))
    return Error{args::missing_key_text("notify", "options")};
  const Json& options = (*args)["options"];
  if (!options.is_object()) return invalid("options", "notify", "expected an object");
  NotificationRequest request;
  auto title = text_field(options, "title", "notify", true);
  if (!title) return title.error();
  request.title = cut_text(std::move(title.value()), kMaxTitleBytes);
  auto text = text_field(options, "body", "notify", false);
  if (!text) return text.error();
  request.body = cut_text(std::move(text.value()), kMaxBodyBytes);
  // Without an id, or with null, the request keeps 0. The check is on the JSON type, so 3 is taken
  // while 3.0 and "3" are refused.
  if (options.contains("id") && !options["id"].is_null()) {
    if (!options["id"].is_number_integer()) return invalid("id", "notify", "expected an integer");
    request.id = options["id"].get<std::int64_t>();
  }
  if (options.contains("actionTypeId") && !options["actionTypeId"].is_null()) {
    auto type = text_field(options, "actionTypeId", "notify", true);
    if (!type) return type.error();
    request.action_type = std::move(type.value());
  }
  return request;
}

Result<std::map<std::string, std::vector<ActionButton>>> read_action_types(const InvokeBody& body) {
  const Json* args = args::named(body);
  if (args == nullptr || !args->contains("types"))
    return Error{args::missing_key_text("register_action_types", "types")};
  const Json& types = (*args)["types"];
  if (!types.is_array()) return invalid("types", "register_action_types", "expected a list");
  std::map<std::string, std::vector<ActionButton>> result;
  for (const auto& type : types) {
    if (!type.is_object()) return invalid("types", "register_action_types", "expected objects");
    auto id = text_field(type, "id", "register_action_types", true);
    if (!id) return id.error();
    // A type without "actions" gets an empty list, but "actions" set to null goes to read_buttons
    // and is refused there.
    auto buttons = read_buttons(type.contains("actions") ? type["actions"] : Json::array());
    if (!buttons) return buttons.error();
    // When one call lists the same id twice, the later entry replaces the earlier one.
    result[id.value()] = std::move(buttons.value());
  }
  return result;
}

// Works in one pass over the input, so the ampersand that begins each replacement is not escaped a
// second time.
std::string escape_markup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

DesktopNotification compose_notification(const NotificationRequest& request,
                                         const std::vector<ActionButton>* buttons, ServerFeatures features) {
  // The body was cut to size before this point, so the cut cannot fall inside an escaped
  // character.
  DesktopNotification shown{
      request.title, features.body_markup ? escape_markup(request.body) : request.body, {}};
  if (features.actions) {
    // The click on the notification itself comes first, labelled with the title; a request with
    // two buttons gives three actions.
    shown.actions.push_back({kBodyClickAction, request.title});
    if (buttons != nullptr) shown.actions.insert(shown.actions.end(), buttons->begin(), buttons->end());
  }
  return shown;
}

// Calling an empty std::function throws, so a log that was not given is replaced here and failed
// can call log_ unchecked.
NotificationPlugin::NotificationPlugin(std::unique_ptr<NotificationServer> server, NotificationLog log)
    : server_(std::move(server)), log_(log ? std::move(log) : NotificationLog(&log_to_stderr)) {}

// Three failures in a row write one line but reject three calls. notify clears the flag after a
// successful show, so the next failure is logged again.
void NotificationPlugin::failed(const Resolver& resolver, const std::string& text) {
  if (!failure_logged_) {
    failure_logged_ = true;
    log_("Desktop notifications are not available (" + text +
         "); reminders are shown in the main window instead.");
  }
  resolver.reject(text);
}

Result<void> NotificationPlugin::initialize(AppHandle& app) {
  app_ = &app;
  // A close erases the entry that report_action looks up, so an action reported after the close of
  // its notification is dropped.
  server_->on_reports([this](std::uint32_t id, const std::string& action) { report_action(id, action); },
                      [this](std::uint32_t id) { sent_.erase(id); });
  return ok();
}

void NotificationPlugin::report_action(std::uint32_t server_id, const std::string& action) {
  auto it = sent_.find(server_id);
  if (it == sent_.end() || app_ == nullptr) return;  // not ours, or from an earlier run of the program
  (void)app_->emit_to(it->second.window, kActionPerformedEvent,
                      Json{{"id", it->second.id}, {"actionId", action}});
}

bool NotificationPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (command == "is_permission_granted") {
    call.resolver.resolve(true);
  } else if (command == "request_permission" || command == "permission_state") {
    // The permission answers are constants and do not ask the server; a page learns that the
    // service cannot be reached only from a rejected "notify".
    call.resolver.resolve("granted");
  } else if (command == "register_action_types") {
    auto types = read_action_types(call.body);
    if (!types) {
      call.resolver.reject(types.error().message);
      return true;
    }
    // Merges by id: a type named again gets its new buttons and the others stay. The whole body
    // has been read by now, so a refused call changes no type.
    for (auto& [id, buttons] : types.value()) action_types_[id] = std::move(buttons);
    call.resolver.resolve(nullptr);
  } else if (command == "notify") {
    notify(app, call);
  } else {
    return reject_unsupported(call);
  }
  return true;
}

void NotificationPlugin::notify(AppHandle&, Invoke& call) {
  auto request = read_notify_options(call.body);
  if (!request) {
    call.resolver.reject(request.error().message);
    return;
  }
  const std::vector<ActionButton>* buttons = nullptr;
  if (request.value().action_type) {
    // An unknown action type is not an error: the notification is shown without buttons.
    auto type = action_types_.find(*request.value().action_type);
    if (type != action_types_.end()) buttons = &type->second;
  }
  // The buttons are copied now: a later registration must not change a notification on its way.
  auto pending = std::make_shared<std::pair<NotificationRequest, std::vector<ActionButton>>>(
      std::move(request.value()), buttons != nullptr ? *buttons : std::vector<ActionButton>{});
  // The callbacks may run after this method has returned, when the reference to call may no longer
  // be valid, so they hold copies of the resolver and window and share the request. They also use
  // this, so the plugin must still exist when they run.
  server_->features(
      [this, pending, resolver = call.resolver, window = call.window](Result<ServerFeatures> features) {
        if (!features) {
          failed(resolver, features.error().message);
          return;
        }
        auto shown = compose_notification(pending->first, &pending->second, features.value());
        server_->show(shown, [this, pending, resolver, window](Result<std::uint32_t> id) {
          if (!id) {
            failed(resolver, id.error().message);
            return;
          }
          failure_logged_ = false;
          // Recorded before the page is answered; a server id that comes up again overwrites its
          // older entry.
          sent_[id.value()] = Sent{pending->first.id, window};
          resolver.resolve(nullptr);
        });
      });
}

}  // namespace fw::plugins
