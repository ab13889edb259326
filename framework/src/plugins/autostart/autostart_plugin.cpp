/*
 * Serves the commands that ask for, switch on and switch off the start at login. handle finds the
 * entry's path first, then leaves the file work to the autostart functions. Only switching on
 * needs the program's own path and the configured arguments, which enable joins into one command.
 */
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "fw/plugins/autostart.hpp"
#include "platform/posix/command_line.hpp"
#include "plugins/autostart/autostart_entry.hpp"
#include "plugins/unsupported_command.hpp"

namespace fw::plugins {

namespace {

// readlink adds no terminator and cuts a long path without an error. A result that fills all 4096
// bytes may be cut, so it counts as a failure, and the caller sees an empty string.
std::string own_program() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink(kOwnProgram, path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

class AutostartPlugin : public Plugin {
 public:
  explicit AutostartPlugin(AutostartSettings settings) : settings_(std::move(settings)) {}
  std::string name() const override { return "autostart"; }

  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) override {
    if (command != "is_enabled" && command != "enable" && command != "disable")
      return reject_unsupported(call);
    // The environment is read on each call and nothing is cached, so the three commands work out
    // the same path while the variables stay the same.
    auto path =
        autostart::entry_path(app.context().identifier, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!path) {
      call.resolver.reject(Json("there is no configuration folder to start the program from"));
      return true;
    }
    if (command == "is_enabled") {
      call.resolver.resolve(autostart::is_enabled(*path));
      return true;
    }
    auto changed = command == "enable" ? enable(app, *path) : autostart::disable(*path);
    if (changed) {
      call.resolver.resolve(nullptr);
    } else {
      call.resolver.reject(Json(changed.error().message));
    }
    return true;
  }

 private:
  Result<void> enable(AppHandle& app, const std::filesystem::path& path) const {
    std::vector<std::string> command{own_program()};
    if (command.front().empty()) return Error{"the program's own path cannot be read"};
    // The configured arguments follow the program, since the first word of Exec is what gets run.
    command.insert(command.end(), settings_.args.begin(), settings_.args.end());
    auto text = autostart::entry_text(app.context().product_name, command);
    if (!text) return text.error();
    return autostart::enable(path, text.value());
  }

  AutostartSettings settings_;
};

}  // namespace

std::unique_ptr<Plugin> autostart(AutostartSettings settings) {
  return std::make_unique<AutostartPlugin>(std::move(settings));
}

}  // namespace fw::plugins
