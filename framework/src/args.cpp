/*
 * Reads command arguments out of an invoke body and words the errors for bad ones. A body that is
 * not a JSON object becomes null in named(), and string_arg() treats that null as a missing key,
 * so callers can chain the two without a check in between.
 */
#include "fw/args.hpp"

namespace fw::args {

std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason) {
  std::string text = "invalid args `";
  text.append(key).append("` for command `").append(command).append("`: ").append(reason);
  return text;
}

std::string missing_key_text(std::string_view command, std::string_view key) {
  std::string text = "command ";
  text.append(command).append(" missing required key ").append(key);
  return text;
}

const Json* named(const InvokeBody& body) {
  const Json* args = std::get_if<Json>(&body);
  return args != nullptr && args->is_object() ? args : nullptr;
}

Result<std::string> string_arg(const Json* args, std::string_view command, std::string_view key) {
  if (args == nullptr) return Error{invalid_args_text(key, command, missing_key_text(command, key))};
  auto it = args->find(std::string(key));
  if (it == args->end()) return Error{invalid_args_text(key, command, missing_key_text(command, key))};
  // A key that holds JSON null is present, so it ends here and not in the missing-key text.
  if (!it->is_string()) return Error{invalid_args_text(key, command, "expected a string")};
  return it->get<std::string>();
}

}  // namespace fw::args
