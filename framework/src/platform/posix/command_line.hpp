#pragma once
// This process's own command line and working directory, as the plugins hand them on, and running the
// program again with them.
#include <string>
#include <vector>

namespace fw {

// Every argument, the program path first. Empty when the kernel's copy cannot be read.
std::vector<std::string> own_command_line();

// The current directory, or an empty text when it cannot be read.
std::string own_working_directory();

// Replaces this process with a new run of the same program with `args` (the program path first).
// Returns only when that failed (errno tells why); nothing is tried for an empty list.
void run_again(std::vector<std::string> args);

}  // namespace fw
