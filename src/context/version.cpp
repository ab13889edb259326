/*
 * Holds the version text `app_identity` parses, so it must remain a valid semantic version.
 */
#include "src/context/version.hpp"

namespace tembrio {
const char* version() { return "1.0.0"; }
}  // namespace tembrio
