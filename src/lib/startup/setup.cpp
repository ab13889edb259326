#include "src/lib/startup/setup.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "src/opened_files/opened_files.hpp"
#include "src/shortcut/quick_open_shortcut.hpp"
#include "src/surfaces/agenda_popup.hpp"
#include "src/surfaces/surface_state.hpp"
#include "src/tray/setup_tray.hpp"
#include "src/tray/show_main_window.hpp"

namespace tembrio {

bool started_by_autostart(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--autostart") != args.end();
}

fw::Result<void> setup_app(fw::AppHandle& app) {
  app.state().manage<SurfaceState>();

  const auto args = app.process_args();
  std::error_code error;
  auto cwd = std::filesystem::current_path(error);
  // Without a current directory no argument can be resolved, so none is examined.
  if (!error) {
    // The program path never names a file to open.
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i)
      if (auto path = opened_file_from_os_arg(cwd, std::string(args[i]))) files.push_back(std::move(*path));
    record_opened_files(app, files);
  }

  if (auto tray = setup_tray(app); !tray) return tray;

  // Without the shortcut the program runs on; nothing to report.
  (void)register_quick_open_shortcut(app);

  if (!started_by_autostart(args)) show_main_window(app);
  // After the main window, whose web process it shares: the main page's load goes first. Made now, while
  // that process starts: made once the main page had loaded, it delayed that page's first script.
  make_agenda_window(app);
  return fw::ok();
}

}  // namespace tembrio
