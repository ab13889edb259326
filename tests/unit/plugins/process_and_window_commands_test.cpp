#include <gtest/gtest.h>

#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "plugins/process/process_plugin.hpp"
#include "plugins/window_commands/window_commands.hpp"

namespace fw::plugins {
namespace {

struct Answer {
  bool ok = false;
  Json value;
  bool operator==(const Answer&) const = default;
};

WindowConfig window_config(const std::string& label, bool visible) {
  WindowConfig config;
  config.label = label;
  config.visible = visible;
  return config;
}

Answer call(Plugin& plugin, testing::FakeApp& app, const std::string& window, const std::string& command,
            InvokeBody body = Json::object()) {
  auto answer = testing::call_plugin(plugin, app, window, command, std::move(body));
  EXPECT_TRUE(answer.taken);
  return {answer.ok, answer.value};
}

TEST(ProcessPlugin, ExitTakesAnIntegerCode) {
  struct Case {
    InvokeBody body;
    std::optional<int> code;  // nothing: refused
  };
  const Case cases[] = {
      {Json::parse(R"({"code": 3})"), 3},
      {Json::object(), 0},
      {Json(), 0},
      {Json::parse(R"({"code": -1})"), -1},
      {Json::parse(R"({"code": 1.5})"), std::nullopt},
      {Json::parse(R"({"code": "1"})"), std::nullopt},
      {Json::parse(R"({"code": 4294967296})"), std::nullopt},
      {Bytes{1, 2}, std::nullopt},
  };
  for (const auto& c : cases) {
    testing::FakeApp app;
    ProcessPlugin plugin;
    auto answer = call(plugin, app, "main", "exit", c.body);
    EXPECT_EQ(answer.ok, c.code.has_value()) << answer.value;
    EXPECT_EQ(app.exit_code, c.code.value_or(-1));
  }
}

TEST(ProcessPlugin, RestartAsksTheFrameworkAndOtherCommandsAreNotSupported) {
  testing::FakeApp app;
  ProcessPlugin plugin;
  EXPECT_EQ(call(plugin, app, "main", "restart"), (Answer{true, nullptr}));
  EXPECT_TRUE(app.restarted);
  EXPECT_EQ(call(plugin, app, "main", "kill"),
            (Answer{false, "plugin:process|kill is not supported by this host"}));
}

TEST(WindowCommands, ActOnTheCallingWindowOnly) {
  testing::FakeApp app;
  ASSERT_TRUE(app.create_window(window_config("main", true)).ok());
  ASSERT_TRUE(app.create_window(window_config("agenda", false)).ok());
  WindowCommandsPlugin plugin;

  EXPECT_EQ(call(plugin, app, "main", "set_title", Json{{"title", "Tembrio · Hoy"}}),
            (Answer{true, nullptr}));
  EXPECT_EQ(call(plugin, app, "agenda", "show"), (Answer{true, nullptr}));
  EXPECT_EQ(call(plugin, app, "agenda", "set_focus"), (Answer{true, nullptr}));
  EXPECT_EQ(call(plugin, app, "agenda", "hide"), (Answer{true, nullptr}));
  EXPECT_EQ(app.fake_window("main")->calls, (std::vector<std::string>{"set_title:Tembrio · Hoy"}));
  EXPECT_EQ(app.fake_window("agenda")->calls, (std::vector<std::string>{"show", "set_focus", "hide"}));

  EXPECT_FALSE(call(plugin, app, "main", "set_title", Json{{"title", 5}}).ok);
  EXPECT_FALSE(call(plugin, app, "main", "set_title", Bytes{1}).ok);
  EXPECT_EQ(call(plugin, app, "widget-1", "show"), (Answer{false, "window not found: widget-1"}));
  app.fake_window("agenda")->fail_next = "show";
  EXPECT_EQ(call(plugin, app, "agenda", "show"), (Answer{false, "injected failure of show"}));
  EXPECT_EQ(call(plugin, app, "main", "title"),
            (Answer{false, "plugin:window|title is not supported by this host"}));
}

}  // namespace
}  // namespace fw::plugins
