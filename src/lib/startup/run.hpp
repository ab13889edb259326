#pragma once

namespace tembrio {

// Configures the framework, builds the app and hands the main thread to its event loop. Never returns:
// the process ends from inside the loop (or with code 101 when the start fails).
[[noreturn]] void run();

}  // namespace tembrio
