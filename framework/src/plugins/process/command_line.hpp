#pragma once
// This process's own command line and working directory, as the plugins hand them on.
#include <string>
#include <vector>

namespace fw {

// Every argument, the program path first. Empty when the kernel's copy cannot be read.
std::vector<std::string> own_command_line();

// The current directory, or an empty text when it cannot be read.
std::string own_working_directory();

}  // namespace fw
