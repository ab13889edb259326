/*
 * Runs the application plugin's commands from one table against a fake app and compares the exact
 * JSON that comes back. The product name, version and identifier have to be the ones set in the
 * context, while the framework version is a constant.
 */
#include <gtest/gtest.h>

#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "plugins/app/app_plugin.hpp"

namespace fw::plugins {
namespace {

TEST(AppPlugin, AnswersTheApplicationQueriesFromTheContext) {
  Context context;
  context.product_name = "Tembrio";
  context.version = "1.0.0";
  context.identifier = "app.tembrio.desktop";
  testing::FakeApp app(context);
  AppPlugin plugin;
  struct Case {
    const char* command;
    bool ok;
    Json value;
  };
  const Case cases[] = {
      {"name", true, "Tembrio"},
      {"version", true, "1.0.0"},
      {"identifier", true, "app.tembrio.desktop"},
      {"framework_version", true, std::string(kFrameworkVersion)},
      {"bundle_type", true, nullptr},
      {"supports_multiple_windows", true, true},
      {"register_listener", false, "plugin:app|register_listener is not supported by this host"},
      {"remove_listener", false, "plugin:app|remove_listener is not supported by this host"},
  };
  for (const auto& c : cases) {
    auto [taken, ok, value] = testing::call_plugin(plugin, app, "widget-2", c.command);
    // Taken and ok are separate: the plugin also claims the two listener commands it refuses, and
    // their error text then arrives in value.
    EXPECT_TRUE(taken);
    EXPECT_EQ(ok, c.ok) << c.command;
    EXPECT_EQ(value, c.value) << c.command;
  }
}

}  // namespace
}  // namespace fw::plugins
