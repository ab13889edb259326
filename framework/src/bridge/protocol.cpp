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

}  // namespace

// One parse per call; the fields are moved out of the parsed message, never copied.
Result<PageMessage> parse_page_message(std::string_view text) {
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

std::optional<Bytes> base64_decode(std::string_view text) {
  static const auto kTable = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
    return t;
  }();
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t block = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      int v;
      if (c == '=') {
        if (i + 4 != text.size() || j < 4 - padding) return std::nullopt;
        v = 0;
      } else {
        v = kTable[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
      }
      block = (block << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(block >> 16));
    out.push_back(static_cast<std::uint8_t>(block >> 8));
    out.push_back(static_cast<std::uint8_t>(block));
  }
  out.resize(out.size() - padding);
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
