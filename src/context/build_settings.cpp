/*
 * Hands two build-time macros to the program as string views; a build that leaves either one
 * undefined stops at the preprocessor.
 */
#include "src/context/build_settings.hpp"

#ifndef TEMBRIO_UPDATER_ENDPOINT
#error "TEMBRIO_UPDATER_ENDPOINT must be defined by the build"
#endif
#ifndef TEMBRIO_UPDATER_PUBKEY
#error "TEMBRIO_UPDATER_PUBKEY must be defined by the build"
#endif

namespace tembrio::build_settings {

std::string_view updater_endpoint() { return TEMBRIO_UPDATER_ENDPOINT; }
std::string_view updater_pubkey() { return TEMBRIO_UPDATER_PUBKEY; }

}  // namespace tembrio::build_settings
