#pragma once
// Values set when the program is configured (CMake cache variables).
#include <string_view>

namespace tembrio::build_settings {

std::string_view updater_endpoint();
std::string_view updater_pubkey();

}  // namespace tembrio::build_settings
