#include "src/platform/services.hpp"

namespace tembrio::platform {

// The Linux implementations join here as their areas are built.
Services make_services() { return Services{}; }

}  // namespace tembrio::platform
