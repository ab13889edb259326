// Commands whose area is not built yet. Each answers "<name> is not available in this build"; the change
// that builds a command deletes its block here and defines the real function in its own folder.
#include <string>
#include <string_view>

#include "src/lib/commands/commands.hpp"

namespace tembrio::commands {

namespace {
[[maybe_unused]] fw::Error not_built(std::string_view name) {
  return fw::Error{std::string(name) + " is not available in this build"};
}
}  // namespace

}  // namespace tembrio::commands
