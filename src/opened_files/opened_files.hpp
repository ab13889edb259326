#pragma once
// Calendar files handed to the program (on its command line, or a later launch's), waiting for the main
// window's web application to take them. The host only lists paths; the page reads and parses the files.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fw/app.hpp"

namespace tembrio {

struct OpenedFiles {
  std::mutex mutex;
  std::vector<std::string> pending;  // in arrival order, no two alike
};

// One command-line argument, with the directory it is relative to, as an absolute path to take in; nothing
// for anything else. `_os_` at start-up, the other for a forwarded launch: the same rules.
std::optional<std::string> opened_file_from_os_arg(const std::filesystem::path& cwd, std::string&& arg);
std::optional<std::string> opened_file_from_arg(const std::filesystem::path& cwd, const std::string& arg);

// Appends the paths not yet waiting and tells the main window ("opened-files://new", payload null), even
// when every path was already waiting; an empty list does nothing.
void record_opened_files(fw::AppHandle& app, const std::vector<std::string>& paths);

// Moves the waiting paths out, leaving the list empty.
std::vector<std::string> take_opened_files(fw::AppHandle& app);

}  // namespace tembrio
