#include "src/opened_files/opened_files.hpp"

#include <algorithm>
#include <utility>

#include "src/context/window_labels.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/opened_files/arg_filter.hpp"
#include "src/opened_files/read_ics.hpp"

namespace tembrio {

std::optional<std::string> opened_file_from_os_arg(const std::filesystem::path& cwd, std::string&& arg) {
  return opened_file_filter(cwd, arg);
}

std::optional<std::string> opened_file_from_arg(const std::filesystem::path& cwd, const std::string& arg) {
  return opened_file_filter(cwd, arg);
}

void record_opened_files(fw::AppHandle& app, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  if (auto* files = app.state_of<OpenedFiles>()) {
    std::lock_guard lock(files->mutex);
    // Only paths still waiting count: one the page already took may be listed again.
    for (const auto& path : paths)
      if (std::find(files->pending.begin(), files->pending.end(), path) == files->pending.end())
        files->pending.push_back(path);
  }
  // The event carries no paths: the page takes them. Nobody may be listening yet, which is why the page
  // also takes the list once when it starts to listen.
  (void)app.emit_to(kMainWindow, "opened-files://new", nullptr);
}

std::vector<std::string> take_opened_files(fw::AppHandle& app) {
  auto* files = app.state_of<OpenedFiles>();
  if (files == nullptr) return {};
  std::lock_guard lock(files->mutex);
  return std::exchange(files->pending, {});
}

namespace commands {

fw::Result<fw::Json> opened_files_take(fw::AppHandle& app) { return fw::Json(take_opened_files(app)); }

fw::Result<fw::Json> read_ics_file(fw::AppHandle&, const std::string& path) {
  auto text = read_ics_text(path);
  if (!text) return text.error();
  return fw::Json(std::move(text).value());
}

}  // namespace commands

}  // namespace tembrio
