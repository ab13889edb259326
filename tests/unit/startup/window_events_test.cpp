/*
 * Sends window events to the handler over a fake app and checks the calls, emitted events and exit
 * code that result. Closing the main window hides it while a tray icon is on the desktop, and
 * otherwise ends the program. The agenda hides when it loses focus, and other windows keep their
 * default behaviour. The routine that brings the main window back is tested here too.
 */
#include "src/lib/startup/window_events.hpp"

#include <gtest/gtest.h>

#include "fw/fake_app.hpp"
#include "src/tray/setup_tray.hpp"
#include "src/tray/show_main_window.hpp"

namespace tembrio {
namespace {

using fw::WindowEventKind;
using Calls = std::vector<std::string>;

// Each test starts with three windows and a tray, because what a close of the main window does
// depends on that tray.
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* label : {"main", "agenda", "widget-1"}) {
      fw::WindowConfig config;
      config.label = label;
      ASSERT_TRUE(app.create_window(config).ok());
    }
    fw::TrayConfig tray;
    tray.id = std::string(kMainTray);
    ASSERT_TRUE(app.create_tray(std::move(tray)).ok());
  }
  // The handler changes the event in place, and the event is then returned so that a test can ask
  // whether the close was prevented. The label must name an existing window, as the lookup is
  // dereferenced unchecked.
  fw::WindowEvent send(const char* label, WindowEventKind kind) {
    fw::WindowEvent event(kind);
    handle_window_event(app, *app.get_window(label), event);
    return event;
  }
  fw::testing::FakeApp app;
};

TEST_F(WindowEvents, ClosingMainHidesItAndTellsEveryWindow) {
  EXPECT_TRUE(send("main", WindowEventKind::CloseRequested).close_prevented());
  EXPECT_EQ(app.fake_window("main")->calls, Calls{"hide"});
  ASSERT_EQ(app.emitted.size(), 1u);
  // The empty target stands for every window; the shortcut's event, by contrast, names one.
  EXPECT_EQ(app.emitted[0].target, "");
  EXPECT_EQ(app.emitted[0].event, "main-window-hidden");
  EXPECT_TRUE(app.emitted[0].payload.is_null());
}

TEST_F(WindowEvents, ClosingMainWithNoTrayIconOnTheDesktopEndsTheProgramAsQuitDoes) {
  app.recording_tray(kMainTray)->shown_on_desktop = false;
  // The close is prevented here as well, since the program ends through the app's exit with code
  // 0. The window is not hidden first and no event goes out.
  EXPECT_TRUE(send("main", WindowEventKind::CloseRequested).close_prevented());
  EXPECT_EQ(app.exit_code, 0);
  EXPECT_TRUE(app.fake_window("main")->calls.empty());
  EXPECT_TRUE(app.emitted.empty());

  fw::testing::FakeApp trayless;  // a tray that was never made counts as none
  fw::WindowConfig config;
  config.label = "main";
  ASSERT_TRUE(trayless.create_window(config).ok());
  fw::WindowEvent event(WindowEventKind::CloseRequested);
  handle_window_event(trayless, *trayless.get_window("main"), event);
  EXPECT_TRUE(event.close_prevented());
  EXPECT_EQ(trayless.exit_code, 0);
}

TEST_F(WindowEvents, CloseStaysPreventedWhenHidingFails) {
  // Makes the next "hide" call fail. The close must stay prevented and the event is still emitted,
  // so the handler does not stop at the error.
  app.fake_window("main")->fail_next = "hide";
  EXPECT_TRUE(send("main", WindowEventKind::CloseRequested).close_prevented());
  EXPECT_EQ(app.emitted.size(), 1u);
}

// Covers the near misses: a close of the other windows, a blur of windows other than the agenda,
// and events the handler has no action for.
TEST_F(WindowEvents, OtherWindowsAndEventsKeepTheDefaults) {
  EXPECT_FALSE(send("agenda", WindowEventKind::CloseRequested).close_prevented());
  EXPECT_FALSE(send("widget-1", WindowEventKind::CloseRequested).close_prevented());
  send("main", WindowEventKind::Unfocused);
  send("widget-1", WindowEventKind::Unfocused);
  send("agenda", WindowEventKind::Focused);
  send("main", WindowEventKind::Moved);
  for (const char* label : {"main", "agenda", "widget-1"})
    EXPECT_TRUE(app.fake_window(label)->calls.empty()) << label;
  EXPECT_TRUE(app.emitted.empty());
}

TEST_F(WindowEvents, AgendaLosingFocusHidesItWhenShown) {
  send("agenda", WindowEventKind::Unfocused);
  EXPECT_EQ(app.fake_window("agenda")->calls, Calls{"hide"});
  send("agenda", WindowEventKind::Unfocused);  // already hidden
  EXPECT_EQ(app.fake_window("agenda")->calls, Calls{"hide"});
}

TEST_F(WindowEvents, ShowMainWindowRestoresShowsAndFocusesEvenAfterAFailure) {
  // The failed call is still recorded, so the list shows that showing and focusing were tried
  // after it.
  app.fake_window("main")->fail_next = "unminimize";
  show_main_window(app);
  EXPECT_EQ(app.fake_window("main")->calls, (Calls{"unminimize", "show", "set_focus"}));
  fw::testing::FakeApp empty;
  show_main_window(empty);  // no main window: nothing happens
}

}  // namespace
}  // namespace tembrio
