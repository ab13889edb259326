/*
 * Reads this process's arguments, program path and working directory from the system, and replaces
 * the process with a new run. Arguments in the form own_command_line returns can go straight to
 * start_again.
 */
#include "platform/posix/command_line.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fw {

std::vector<std::string> own_command_line() {
  // The kernel keeps argv as NUL-terminated strings; reading it needs no hook into main().
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find('\0', start);
    // Accepts a last argument without its NUL. Two NULs in a row yield an empty argument, so
    // positions are kept.
    if (end == std::string::npos) end = raw.size();
    args.push_back(raw.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

const std::string& own_program_file() {
  static const std::string path = [] {
    std::error_code error;
    auto target = std::filesystem::read_symlink(kOwnProgram, error);
    return error ? std::string(kOwnProgram) : target.string();
  }();
  return path;
}

std::string own_working_directory() {
  std::error_code ec;
  auto dir = std::filesystem::current_path(ec);
  return ec ? std::string() : dir.string();
}

void start_again(const std::string& program, std::vector<std::string> args, int failure_code) {
  // A successful execv discards unwritten stdio buffers, so they are flushed first.
  std::fflush(nullptr);
  if (!args.empty()) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // These pointers lead into the strings of args, which must stay unchanged until execv, and
    // execv needs the null entry at the end.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Returns only on failure, so the message below needs no test.
    execv(program.c_str(), argv.data());
    std::fprintf(stderr, "cannot start the program again: %s\n", std::strerror(errno));
  } else {
    std::fprintf(stderr, "cannot start the program again: its command line is unknown\n");
  }
  std::fflush(stderr);
  std::exit(failure_code);
}

}  // namespace fw
