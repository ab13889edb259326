/*
 * Feeds press and release events to the global shortcut handler over a fake app with one hidden
 * main window, made afresh for each test. A press must restore, show and focus that window and
 * emit one event to it, while a release must leave no trace. Registration is tried on an app
 * without the plugin.
 */
#include "src/shortcut/quick_open_shortcut.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/fake_app.hpp"

namespace {

using fw::plugins::ShortcutEvent;
using fw::plugins::ShortcutState;

struct QuickOpenTest : ::testing::Test {
  fw::testing::FakeApp app;
  fw::testing::FakeWindow* main = nullptr;
  void SetUp() override {
    fw::WindowConfig config;
    config.label = "main";
    config.visible = false;
    ASSERT_TRUE(app.create_window(config));
    // Looked up only after the window has been created; the fixture uses the pointer but does not
    // delete it.
    main = app.fake_window("main");
  }
};

TEST_F(QuickOpenTest, APressBringsTheMainWindowForwardWithItsTimeThenAsksForThePalette) {
  tembrio::handle_global_shortcut(app, tembrio::quick_open_shortcut(), {ShortcutState::Pressed, 4242});
  EXPECT_EQ(main->calls, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
  // The time carried by the event, 4242, must reach the app exactly once.
  EXPECT_EQ(app.event_times, std::vector<std::uint32_t>{4242});
  ASSERT_EQ(app.emitted.size(), 1U);
  EXPECT_EQ(app.emitted[0].target, "main");
  EXPECT_EQ(app.emitted[0].event, "quick-open-palette");
  EXPECT_TRUE(app.emitted[0].payload.is_null());
}

TEST_F(QuickOpenTest, AReleaseDoesNothing) {
  tembrio::handle_global_shortcut(app, tembrio::quick_open_shortcut(), {ShortcutState::Released, 4300});
  EXPECT_TRUE(main->calls.empty());
  EXPECT_TRUE(app.emitted.empty());
}

TEST_F(QuickOpenTest, WithoutTheGlobalShortcutPluginRegistrationFails) {
  EXPECT_FALSE(tembrio::register_quick_open_shortcut(app));
}

}  // namespace
