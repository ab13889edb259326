#pragma once
// The XDG autostart entry's rules: where it lives, what it says, and whether it is switched on.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/result.hpp"

namespace fw::autostart {

// "<config>/autostart/<identifier>.desktop", config being $XDG_CONFIG_HOME when absolute, else
// <home>/.config; nothing without an absolute home. Null arguments are unset variables.
std::optional<std::filesystem::path> entry_path(std::string_view identifier, const char* xdg_config_home,
                                                const char* home);

// The Exec value for the program and its arguments, each quoted and escaped as desktop entries need;
// an argument with a line break or another control character cannot be written and is an error.
Result<std::string> exec_line(const std::vector<std::string>& command);

// The whole entry.
Result<std::string> entry_text(std::string_view name, const std::vector<std::string>& command);

// An entry is on unless its "[Desktop Entry]" group says Hidden=true (how a desktop switches one off).
bool entry_enabled(std::string_view text);

// Whether the entry at `path` exists and is on.
bool is_enabled(const std::filesystem::path& path);
Result<void> enable(const std::filesystem::path& path, std::string_view text);
Result<void> disable(const std::filesystem::path& path);

}  // namespace fw::autostart
