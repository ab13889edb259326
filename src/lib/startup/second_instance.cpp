/*
 * Handles a later launch inside the running instance: the deep link first, then the main window,
 * then the files named by its arguments.
 */
#include "src/lib/startup/second_instance.hpp"

#include <filesystem>
#include <optional>

#include "fw/plugins/deep_link.hpp"
#include "src/opened_files/opened_files.hpp"
#include "src/tray/show_main_window.hpp"

namespace tembrio {

void handle_second_instance(fw::AppHandle& app, const std::vector<std::string>& arguments,
                            const std::string& working_directory) {
  fw::plugins::handle_deep_link_launch(app, arguments);
  show_main_window(app);

  // The program path never names a file to open.
  const std::filesystem::path cwd(working_directory);
  // Relative names resolve against the later launch's directory, not this process's own. The list
  // may stay empty and is still recorded.
  std::vector<std::string> files;
  for (std::size_t i = 1; i < arguments.size(); ++i)
    if (auto path = opened_file_from_arg(cwd, arguments[i])) files.push_back(std::move(*path));
  record_opened_files(app, files);
}

}  // namespace tembrio
