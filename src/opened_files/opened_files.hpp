#pragma once
// Calendar files handed to the program, waiting for the main window's web application to take them.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fw/app.hpp"

namespace tembrio {

struct OpenedFiles {
  std::mutex mutex;
  std::vector<std::string> pending;  // in arrival order, no duplicates
};

// One command-line argument, with the directory it is relative to, as an absolute path to take in; nothing
// for anything else. `_os_` at start-up, the other for a forwarded launch: the same rules.
std::optional<std::string> opened_file_from_os_arg(const std::filesystem::path& cwd, const std::string& arg);
std::optional<std::string> opened_file_from_arg(const std::filesystem::path& cwd, const std::string& arg);

// Appends the paths not yet waiting and tells the main window ("opened-files://new"); an empty list does
// nothing.
void record_opened_files(fw::AppHandle& app, const std::vector<std::string>& paths);

}  // namespace tembrio
