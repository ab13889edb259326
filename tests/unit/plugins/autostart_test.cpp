// The autostart plugin: the entry's place, its Exec line, reading whether it is on, and the three
// commands against a throwaway configuration folder.
#include "fw/plugins/autostart.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "plugins/autostart/autostart_entry.hpp"

namespace fw {
namespace {

namespace fs = std::filesystem;

// An absolute configuration folder wins over the home folder. A relative one is ignored as if it
// were unset, and without an absolute home to fall back on there is no path at all.
TEST(AutostartEntry, LivesInTheUsersConfigurationFolder) {
  struct Case {
    const char* config;
    const char* home;
    std::optional<fs::path> path;
  };
  const Case cases[] = {
      {"/cfg", "/home/me", fs::path("/cfg/autostart/app.id.desktop")},
      {nullptr, "/home/me", fs::path("/home/me/.config/autostart/app.id.desktop")},
      {"relative/cfg", "/home/me", fs::path("/home/me/.config/autostart/app.id.desktop")},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "relative", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(autostart::entry_path("app.id", c.config, c.home), c.path);
}

// Two layers of escaping add up here. Quoting puts a backslash before a dollar, quote, backtick or
// backslash, and the entry file's own string rules then double each backslash, so $ becomes \\$
// and a single backslash becomes four. A percent sign is doubled because it starts a field code,
// and that alone needs no quotes. A line break or an empty command has no valid line and is
// refused.
TEST(AutostartEntry, ExecQuotesAndEscapesWhatTheDesktopWouldReadOtherwise) {
  struct Case {
    std::vector<std::string> command;
    std::optional<std::string> exec;
  };
  const Case cases[] = {
      {{"/usr/bin/tembrio", "--autostart"}, "/usr/bin/tembrio --autostart"},
      {{"/opt/My Apps/cal", "--autostart"}, R"("/opt/My Apps/cal" --autostart)"},
      {{"/opt/100%/cal"}, "/opt/100%%/cal"},
      {{"/opt/a$b/c\"d"}, R"("/opt/a\\$b/c\\"d")"},
      {{"/opt/back\\slash"}, R"("/opt/back\\\\slash")"},
      {{"/opt/`x`"}, R"("/opt/\\`x\\`")"},
      {{"/opt/line\nbreak"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto exec = autostart::exec_line(c.command);
    EXPECT_EQ(exec.ok(), c.exec.has_value()) << (c.command.empty() ? "" : c.command[0]);
    if (exec && c.exec) {
      EXPECT_EQ(exec.value(), *c.exec);
    }
  }
}

// Hidden counts only as a key of the [Desktop Entry] group, so the same line under an action
// group, in a comment or inside X-Hidden leaves the entry on. Spaces around the key's parts and a
// trailing carriage return do not matter.
TEST(AutostartEntry, OnUnlessItsGroupSaysHidden) {
  struct Case {
    const char* text;
    bool enabled;
  };
  const Case cases[] = {
      {"[Desktop Entry]\nType=Application\nExec=x\n", true},
      {"[Desktop Entry]\nExec=x\nHidden=true\n", false},
      {"[Desktop Entry]\nExec=x\nHidden = true \r\n", false},
      {"[Desktop Entry]\nHidden=false\n", true},
      {"[Desktop Entry]\nExec=x\n[Desktop Action quit]\nHidden=true\n", true},
      {"# Hidden=true\n[Desktop Entry]\nX-Hidden=true\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(autostart::entry_enabled(c.text), c.enabled) << c.text;
}

TEST(AutostartPlugin, EnableWritesTheEntryDisableRemovesIt) {
  // The process id keeps test processes running side by side apart, and the removal clears what an
  // earlier run with the same id may have left.
  const fs::path config = fs::temp_directory_path() / ("autostart-test-" + std::to_string(::getpid()));
  fs::remove_all(config);
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  Context context;
  context.identifier = "app.example.calendar";
  context.product_name = "Calendar";
  testing::FakeApp app(context);
  auto plugin = plugins::autostart({.args = {"--autostart"}});
  // Checks that the command was taken and succeeded before handing back its value, so it suits
  // only commands that are expected to work.
  const auto ask = [&](const std::string& command) {
    auto answer = testing::call_plugin(*plugin, app, "main", command, Json::object());
    EXPECT_TRUE(answer.taken);
    EXPECT_TRUE(answer.ok) << answer.value;
    return answer.value;
  };
  const fs::path entry = config / "autostart" / "app.example.calendar.desktop";

  EXPECT_EQ(ask("is_enabled"), false);
  EXPECT_EQ(ask("enable"), nullptr);
  EXPECT_EQ(ask("is_enabled"), true);
  std::ifstream in(entry);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[Desktop Entry]\nType=Application\nName=Calendar\n"), std::string::npos) << text;
  // The entry must start the running program, which here is the test binary itself. The comparison
  // expects its path unquoted, so it holds for a build folder without spaces or other characters
  // that need escaping.
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  EXPECT_NE(text.find("\nExec=" + program + " --autostart\n"), std::string::npos) << text;

  // A desktop's own switch turns the entry off without removing it.
  std::ofstream(entry, std::ios::app) << "Hidden=true\n";
  // The temporary stream above closes at the end of its statement, so the added line is in the
  // file before this read.
  EXPECT_EQ(ask("is_enabled"), false);
  // Enabling has to replace the switched-off entry and not stop at finding a file there, otherwise
  // the next answer would still be false.
  EXPECT_EQ(ask("enable"), nullptr);
  EXPECT_EQ(ask("is_enabled"), true);

  // Disabling deletes the file, unlike the desktop's switch, and doing it again without a file
  // still succeeds.
  EXPECT_EQ(ask("disable"), nullptr);
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_EQ(ask("is_enabled"), false);
  EXPECT_EQ(ask("disable"), nullptr);  // already off
  ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(config);
}

}  // namespace
}  // namespace fw
