/*
 * Sends commands to the process and window plugins through a fake app, and checks each answer
 * together with its effect on that app. The local call() helper turns an answer into a small value
 * that can be compared whole; effects are read from the fake's exit code, its restart flag or a
 * window's list of calls. Window commands carry no target: the label given as the caller picks the
 * window, so a test creates that window first unless it wants the lookup to fail. Sizes and
 * positions are checked in physical pixels.
 */
#include <gtest/gtest.h>

#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "plugins/process/process_plugin.hpp"
#include "plugins/window_commands/window_commands.hpp"

namespace fw::plugins {
namespace {

// Pairs success with the value, so one EXPECT_EQ checks both the outcome and the exact result or
// error text.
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

// Fails the test if the plugin did not take the command at all, and then drops that flag. An
// unsupported command must therefore still be taken and answered with an error.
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
  // A missing code, as an empty object or as null, means 0. 4294967296 is 2 to the power 32: cut
  // down to 32 bits it would turn into 0 and look like a normal exit, so it must be refused. A
  // body of raw bytes is refused too.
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
    // After a refusal the fake must still hold -1, which shows that no exit was asked for.
    EXPECT_EQ(app.exit_code, c.code.value_or(-1));
  }
}

TEST(ProcessPlugin, RestartAsksTheFrameworkAndOtherCommandsAreNotSupported) {
  testing::FakeApp app;
  ProcessPlugin plugin;
  // A command with nothing to report answers with null.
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
  // Each window records its own calls in order, so these two lists also prove that no command
  // reached the other window.
  EXPECT_EQ(app.fake_window("main")->calls, (std::vector<std::string>{"set_title:Tembrio · Hoy"}));
  EXPECT_EQ(app.fake_window("agenda")->calls, (std::vector<std::string>{"show", "set_focus", "hide"}));

  EXPECT_FALSE(call(plugin, app, "main", "set_title", Json{{"title", 5}}).ok);
  EXPECT_FALSE(call(plugin, app, "main", "set_title", Bytes{1}).ok);
  // No window with this label was created, so the lookup fails before any command can act.
  EXPECT_EQ(call(plugin, app, "widget-1", "show"), (Answer{false, "window not found: widget-1"}));
  // Makes the fake's next show() fail; the plugin has to hand on the window's own error text
  // unchanged.
  app.fake_window("agenda")->fail_next = "show";
  EXPECT_EQ(call(plugin, app, "agenda", "show"), (Answer{false, "injected failure of show"}));
  EXPECT_EQ(call(plugin, app, "main", "title"),
            (Answer{false, "plugin:window|title is not supported by this host"}));
}

}  // namespace
}  // namespace fw::plugins

namespace fw::plugins {
namespace {

// Follows one window across two monitors that stand side by side, the second starting at x = 2880
// where the first ends. The fake window is moved between calls, so the order of the steps matters.
TEST(WindowCommands, PlaceAndDescribeTheCallingWindowInPhysicalPixels) {
  testing::FakeApp app;
  app.monitors = {Monitor{{0, 0}, {2880, 1620}, {0, 0}, {2880, 1560}, 1.5, "DELL U2720Q"},
                  Monitor{{2880, 0}, {1920, 1080}, {2880, 0}, {1920, 1080}, 1, ""}};
  WindowConfig config = window_config("widget-1", false);
  // Width and height are in logical units; the scale of 1.5 turns 300 by 160 into the 450 by 240
  // expected below.
  config.width = 300;
  config.height = 160;
  ASSERT_TRUE(app.create_window(config).ok());
  app.fake_window("widget-1")->scale = 1.5;
  WindowCommandsPlugin plugin;

  EXPECT_EQ(call(plugin, app, "widget-1", "outer_size"),
            (Answer{true, Json{{"width", 450}, {"height", 240}}}));
  EXPECT_EQ(call(plugin, app, "widget-1", "scale_factor"), (Answer{true, 1.5}));
  EXPECT_EQ(call(plugin, app, "widget-1", "is_visible"), (Answer{true, false}));
  const Json primary = Json::parse(R"({"name": "DELL U2720Q", "position": {"x": 0, "y": 0},
      "size": {"width": 2880, "height": 1620}, "scaleFactor": 1.5,
      "workArea": {"position": {"x": 0, "y": 0}, "size": {"width": 2880, "height": 1560}}})");
  EXPECT_EQ(call(plugin, app, "widget-1", "primary_monitor"), (Answer{true, primary}));
  auto all = call(plugin, app, "widget-1", "available_monitors");
  ASSERT_TRUE(all.ok);
  ASSERT_EQ(all.value.size(), 2U);
  EXPECT_EQ(all.value[1]["name"], nullptr);
  EXPECT_EQ(all.value[1]["workArea"]["position"]["x"], 2880);

  // x = 3000 lies between 2880 and 4800, so from here the current monitor is the second one, 1920
  // wide.
  EXPECT_EQ(call(plugin, app, "widget-1", "set_position", Json{{"x", 3000}, {"y", 24}}),
            (Answer{true, nullptr}));
  EXPECT_EQ(app.fake_window("widget-1")->calls.back(), "set_physical_position");
  EXPECT_EQ(call(plugin, app, "widget-1", "start_dragging"), (Answer{true, nullptr}));
  EXPECT_EQ(app.fake_window("widget-1")->calls.back(), "start_dragging");
  EXPECT_EQ(call(plugin, app, "widget-1", "current_monitor").value["size"]["width"], 1920);
  // Moves the fake directly, without the plugin: the next answer has to come from the window's
  // present position and not from the last set_position command.
  ASSERT_TRUE(app.fake_window("widget-1")->set_physical_position({1500, 24}).ok());
  EXPECT_EQ(call(plugin, app, "widget-1", "current_monitor"), (Answer{true, primary}));
  // Left of both monitors. Being on no monitor is a successful answer of null, not an error.
  ASSERT_TRUE(app.fake_window("widget-1")->set_physical_position({-5000, 0}).ok());
  EXPECT_EQ(call(plugin, app, "widget-1", "current_monitor"), (Answer{true, nullptr}));

  // The fake has no pointer position yet, and that must give an error rather than a made-up point.
  EXPECT_EQ(call(plugin, app, "widget-1", "cursor_position"),
            (Answer{false, "the pointer position is not known"}));
  // Rounds to the nearest pixel: 10.4 gives 10 and 20.6 gives 21, where plain truncation would
  // give 20.
  app.cursor = Point{10.4, 20.6};
  EXPECT_EQ(call(plugin, app, "widget-1", "cursor_position"), (Answer{true, Json{{"x", 10}, {"y", 21}}}));
  // There is no window called "main" in this test, so the command has to succeed without looking
  // up its caller.
  EXPECT_EQ(call(plugin, app, "main", "set_badge_count", Json{{"count", 3}}), (Answer{true, nullptr}));
}

TEST(WindowCommands, SetPositionTakesWholePixels) {
  testing::FakeApp app;
  ASSERT_TRUE(app.create_window(window_config("widget-1", false)).ok());
  WindowCommandsPlugin plugin;
  // Each error names the argument at fault. A fraction and a number too large for a pixel
  // position, 1e10, share one text, while a body of raw bytes reads as one that lacks x.
  const std::pair<InvokeBody, const char*> refused[] = {
      {Json{{"y", 1}},
       "invalid args `x` for command `plugin:window|set_position`: command "
       "plugin:window|set_position missing required key x"},
      {Json{{"x", 1}, {"y", "2"}},
       "invalid args `y` for command `plugin:window|set_position`: expected a number"},
      {Json{{"x", 1.5}, {"y", 2}},
       "invalid args `x` for command `plugin:window|set_position`: expected a whole number of pixels"},
      {Json{{"x", 1}, {"y", 1e10}},
       "invalid args `y` for command `plugin:window|set_position`: expected a whole number of pixels"},
      {Bytes{1},
       "invalid args `x` for command `plugin:window|set_position`: command "
       "plugin:window|set_position missing required key x"},
  };
  for (const auto& [body, text] : refused)
    EXPECT_EQ(call(plugin, app, "widget-1", "set_position", body), (Answer{false, text}));
  // Negative positions are valid, since a monitor can stand to the left of the primary one.
  EXPECT_EQ(call(plugin, app, "widget-1", "set_position", Json{{"x", -1920}, {"y", 0}}),
            (Answer{true, nullptr}));
  EXPECT_EQ(app.fake_window("widget-1")->outer_position().x, -1920);
}

}  // namespace
}  // namespace fw::plugins
