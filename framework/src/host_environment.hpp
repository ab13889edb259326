#pragma once
// Pure decisions about the host's surroundings: where the app keeps its data, what the web views say
// they run on.
#include <filesystem>
#include <string>
#include <string_view>

namespace fw {

// $XDG_DATA_HOME/<identifier>, or ~/.local/share/<identifier>; a relative XDG_DATA_HOME is ignored, as
// the XDG base-directory rules say. Null arguments are unset variables.
std::filesystem::path app_data_dir_for(std::string_view identifier, const char* xdg_data_home,
                                       const char* home);

// The engine's user agent with its platform token replaced by the Windows one, so the page's platform
// checks see the platform whose services this host stands in for.
std::string with_windows_platform(std::string_view user_agent);

}  // namespace fw
