#include "bridge/protocol.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "ascii.hpp"
#include "fw/args.hpp"
#include "fw/json_reader.hpp"

namespace fw::bridge {

namespace {

Json* member(Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The command a refused message names, read again with everything but the top-level "c" skipped.
std::optional<std::string> command_of(std::string_view text) {
  auto only_command = [](int depth, Json::parse_event_t event, Json& parsed) {
    return !(event == Json::parse_event_t::key && depth == 1 && parsed != "c");
  };
  Json message = Json::parse(text, only_command, /*allow_exceptions=*/false);
  if (!message.is_object()) return std::nullopt;
  Json* command = member(message, "c");
  if (command == nullptr || !command->is_string()) return std::nullopt;
  std::string name = command->get<std::string>();
  // Framework commands word their argument errors with their own short name, as their plugins do.
  if (auto fc = split_framework_command(name)) return fc->command;
  return name;
}

// A message whose arguments are nested too deep or repeat a key gets the usual invalid-arguments answer,
// naming the argument; any other refused message is not a call at all.
Error refusal(std::string_view text, const JsonFault& fault) {
  const bool in_args =
      fault.kind != JsonFault::Kind::syntax && fault.path.size() >= 2 && fault.path[0] == "a";
  auto command = in_args ? command_of(text) : std::nullopt;
  if (fault.kind == JsonFault::Kind::syntax) return Error{"invalid IPC message: not a JSON object"};
  const std::string reason = fault.kind == JsonFault::Kind::too_deep
                                 ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                                 : fault.message;
  if (!command) return Error{"invalid IPC message: " + reason};
  const std::string key = fault.path[1].empty() ? std::string("args") : fault.path[1];
  return Error{args::invalid_args_text(key, *command, reason)};
}

// The three names of a call, as the page script writes them: printable ASCII with nothing to unescape.
bool plain_name(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char ch) { return ch >= 0x20 && ch <= 0x7e && ch != '"' && ch != '\\'; });
}

// The page script writes every call with JSON arguments as {"t":"…","c":"…","o":"…","a":…}. Read in
// that shape, only the arguments go through the JSON reader, which spares building the message as a
// JSON object on every call. Any other text (escapes, another order, bytes, arguments the reader
// refuses) yields nothing here and is read whole, so the answer is the same either way.
std::optional<PageMessage> read_usual_shape(std::string_view text) {
  auto name = [&text](std::string_view head, std::string& into) {
    if (!text.starts_with(head)) return false;
    text.remove_prefix(head.size());
    const auto end = text.find('"');
    if (end == std::string_view::npos || !plain_name(text.substr(0, end))) return false;
    into.assign(text.substr(0, end));
    text.remove_prefix(end + 1);
    return true;
  };
  PageMessage out;
  if (!name(R"({"t":")", out.token) || !name(R"(,"c":")", out.command) || !name(R"(,"o":")", out.origin))
    return std::nullopt;
  constexpr std::string_view kArgs = R"(,"a":)";
  if (!text.starts_with(kArgs) || !text.ends_with('}')) return std::nullopt;
  text.remove_prefix(kArgs.size());
  text.remove_suffix(1);
  // The JSON reader takes a NUL byte for the end of its text, so here the arguments would end early
  // while the whole message would still need its closing brace: such a text is read whole.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // The arguments sit one level below the message, so they take the bound itself.
  JsonRead args = read_json(text, kMaxJsonDepth);
  if (args.fault) return std::nullopt;
  out.body = std::move(args.value);
  return out;
}

}  // namespace

// One parse per call; the fields are moved out of the parsed message, never copied.
Result<PageMessage> parse_page_message(std::string_view text) {
  if (auto usual = read_usual_shape(text)) return std::move(*usual);
  // The message object itself is one level above the arguments.
  JsonRead read = read_json(text, kMaxJsonDepth + 1);
  if (read.fault) return refusal(text, *read.fault);
  Json& message = read.value;
  if (!message.is_object()) return Error{"invalid IPC message: not a JSON object"};
  Json* command = member(message, "c");
  if (command == nullptr || !command->is_string()) return Error{"invalid IPC message: no command name"};
  PageMessage out;
  out.command = std::move(command->get_ref<std::string&>());
  if (Json* token = member(message, "t"); token != nullptr && token->is_string())
    out.token = std::move(token->get_ref<std::string&>());
  if (Json* origin = member(message, "o"); origin != nullptr && origin->is_string())
    out.origin = std::move(origin->get_ref<std::string&>());
  if (const Json* bytes = member(message, "b"); bytes != nullptr) {
    if (!bytes->is_string()) return Error{"invalid IPC message: bytes payload is not base64 text"};
    auto decoded = base64_decode(bytes->get_ref<const std::string&>());
    if (!decoded) return Error{"invalid IPC message: bytes payload is not base64 text"};
    out.body = std::move(*decoded);
  } else if (Json* args = member(message, "a"); args != nullptr) {
    out.body = std::move(*args);
  } else {
    out.body = Json::object();
  }
  return out;
}

bool is_own_page_message(const PageMessage& message, std::string_view window_token,
                         std::string_view view_origin) {
  return message.token == window_token && view_origin == kOwnOrigin && message.origin == kOwnOrigin;
}

std::string encode_answer(bool ok, const Json& value) {
  // Written around the value's own text rather than built as an object, so the value is not copied.
  // Invalid UTF-8 in a host string must not turn an answer into an exception.
  std::string out = ok ? R"({"ok":true,"v":)" : R"({"ok":false,"v":)";
  out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
  out += '}';
  return out;
}

std::string origin_of(std::string_view url) {
  auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  auto scheme = url.substr(0, colon);
  if (!is_scheme(scheme)) return {};
  auto rest = url.substr(colon + 3);
  auto end = rest.find_first_of("/?#");
  auto authority = rest.substr(0, end);
  // Credentials in the authority are not part of the origin.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return {};
  return ascii_lower(scheme) + "://" + ascii_lower(authority);
}

std::optional<FrameworkCommand> split_framework_command(std::string_view name) {
  constexpr std::string_view kPrefix = "plugin:";
  if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  auto rest = name.substr(kPrefix.size());
  auto bar = rest.find('|');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size()) return std::nullopt;
  return FrameworkCommand{std::string(rest.substr(0, bar)), std::string(rest.substr(bar + 1))};
}

std::string not_found_text(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}

std::string not_allowed_text(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

}  // namespace fw::bridge
