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

// The program file of this process, for start_again.
inline constexpr const char* kOwnProgram = "/proc/self/exe";

// The path this process's program was started from, read once, at the first call (so call it at start:
// once an update has replaced the file, the kernel's link names the old, deleted one). kOwnProgram when
// it cannot be read. A restart runs this path, so it starts the program now installed there.
const std::string& own_program_file();

// Replaces this process with a new run of `program` with `args` (the program path first). When that
// cannot be done it says why on standard error and ends the process with `failure_code`, never as success.
[[noreturn]] void start_again(const std::string& program, std::vector<std::string> args, int failure_code);

}  // namespace fw
