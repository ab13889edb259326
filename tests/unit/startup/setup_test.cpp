/*
 * Checks how command line arguments decide whether the program starts in the background, and what
 * the app setup leaves behind. Each setup test first creates a hidden main window and stores the
 * arguments, then runs setup_app and inspects windows and managed state. A failure in the tray
 * step must stop the setup before it shows or creates a window.
 */
#include "src/lib/startup/setup.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fw/fake_app.hpp"
#include "src/surfaces/surface_state.hpp"
#include "src/tray/setup_tray.hpp"

namespace {

TEST(AutostartRule, OnlyTheWholeExactArgumentCounts) {
  using Args = std::vector<std::string>;
  EXPECT_TRUE(tembrio::started_by_autostart(Args{"/usr/bin/tembrio", "--autostart"}));
  EXPECT_TRUE(tembrio::started_by_autostart(Args{"/usr/bin/tembrio", "a.ics", "--autostart", "b.ics"}));
  EXPECT_TRUE(tembrio::started_by_autostart(Args{"--autostart"}));
  // The last argument is 12 bytes long: the 11 of "--autostart" plus a zero byte. A comparison
  // that stops at the zero would wrongly accept it.
  for (const Args& args :
       {Args{}, Args{"/usr/bin/tembrio"}, Args{"x", "--Autostart"}, Args{"x", "--autostart "},
        Args{"x", "--autostart=1"}, Args{"x", "-autostart"}, Args{"x", std::string("--autostart\0", 12)}})
    EXPECT_FALSE(tembrio::started_by_autostart(args));
}

// Must run before setup_app, which reads the arguments and shows this window.
void add_main(fw::testing::FakeApp& app, std::vector<std::string> args) {
  fw::WindowConfig main;
  main.label = "main";
  main.visible = false;
  (void)app.create_window(main);
  app.args = std::move(args);
}

TEST(SetupApp, ShowsTheMainWindowUnlessStartedInTheBackgroundAndMakesTheAgendaHidden) {
  for (bool autostart : {false, true}) {
    fw::testing::FakeApp app;
    add_main(app, autostart ? std::vector<std::string>{"/usr/bin/tembrio", "--autostart"}
                            : std::vector<std::string>{"/usr/bin/tembrio"});
    ASSERT_TRUE(tembrio::setup_app(app).ok());
    EXPECT_EQ(app.fake_window("main")->is_visible(), !autostart);
    EXPECT_NE(app.state_of<tembrio::SurfaceState>(), nullptr);
    EXPECT_NE(app.state_of<tembrio::TrayState>(), nullptr);
    // Made at start, so the first tray click shows a loaded page.
    auto* agenda = app.fake_window("agenda");
    ASSERT_NE(agenda, nullptr);
    EXPECT_FALSE(agenda->is_visible());
    EXPECT_EQ(agenda->config().related_to, "main");
  }
}

TEST(SetupApp, ATrayFailureEndsTheSetupBeforeAnyWindowIsShown) {
  fw::testing::FakeApp app;
  add_main(app, {"/usr/bin/tembrio"});
  setenv("TEMBRIO_TEST_FAIL_SETUP", "no tray host", 1);
  auto result = tembrio::setup_app(app);
  // The variable belongs to the whole process. It is removed before the first assertion, since a
  // failing one returns at once and would leave it set for later tests.
  unsetenv("TEMBRIO_TEST_FAIL_SETUP");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "no tray host");
  EXPECT_FALSE(app.fake_window("main")->is_visible());
  EXPECT_EQ(app.fake_window("agenda"), nullptr);
}

}  // namespace
