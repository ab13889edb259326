#pragma once
// Reading a call's named JSON arguments, with the bridge's texts for an argument that is missing or of
// the wrong kind. Framework plugins and the program's own commands word these failures alike.
#include <string>
#include <string_view>

#include "fw/invoke.hpp"
#include "fw/result.hpp"

namespace fw::args {

// "invalid args `<key>` for command `<command>`: <reason>"
std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view reason);

// "command <command> missing required key <key>"
std::string missing_key_text(std::string_view command, std::string_view key);

// A call's named arguments: its JSON object; null for bytes or any other JSON value.
const Json* named(const InvokeBody& body);

// The string under `key` of `args` (which may be null: no arguments at all); any failure comes back as
// the full invalid-args text, "expected a string" when the value is of another kind.
Result<std::string> string_arg(const Json* args, std::string_view command, std::string_view key);

}  // namespace fw::args
