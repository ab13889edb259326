#include "src/opened_files/opened_files.hpp"

#include <algorithm>

#include "src/context/window_labels.hpp"

namespace tembrio {

// The file filter comes with its own change; until then no argument is taken as a file.
std::optional<std::string> opened_file_from_os_arg(const std::filesystem::path&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> opened_file_from_arg(const std::filesystem::path&, const std::string&) {
  return std::nullopt;
}

void record_opened_files(fw::AppHandle& app, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  if (auto* files = app.state_of<OpenedFiles>()) {
    std::lock_guard lock(files->mutex);
    for (const auto& path : paths)
      if (std::find(files->pending.begin(), files->pending.end(), path) == files->pending.end())
        files->pending.push_back(path);
  }
  (void)app.emit_to(kMainWindow, "opened-files://new", nullptr);
}

}  // namespace tembrio
