#pragma once
// The program's command handler: recognises the native commands by name, reads their arguments and
// answers each call exactly once, synchronous commands at once and asynchronous ones from a task.
#include <span>
#include <string_view>

#include "fw/app.hpp"
#include "fw/invoke.hpp"
#include "src/lib/commands/args.hpp"

namespace tembrio {

// Takes the call when its name is a native command (and will answer it); false for any other name.
bool invoke_handler(fw::AppHandle& app, fw::Invoke& call);

namespace dispatch {

enum class Mode { Sync, Async };

// Reads the arguments and runs the command; an argument error is returned before the command runs.
using Runner = fw::Result<fw::Json> (*)(fw::AppHandle& app, const args::CallArgs& call_args);

struct Command {
  std::string_view name;
  Mode mode;
  Runner run;
};

// The native command table, grouped by area.
std::span<const Command> native_commands();

// Exact, case-sensitive lookup; null when absent.
const Command* find(std::span<const Command> table, std::string_view name);

// The handler over any table (invoke_handler uses native_commands()).
bool dispatch(std::span<const Command> table, fw::AppHandle& app, fw::Invoke& call);

}  // namespace dispatch
}  // namespace tembrio
