#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "fw/fake_app.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/lib/startup/window_events.hpp"
#include "src/surfaces/agenda_placement.hpp"
#include "src/surfaces/agenda_popup.hpp"
#include "src/surfaces/surface_state.hpp"

namespace {

using tembrio::WorkArea;
using Clock = tembrio::SurfaceState::Clock;

TEST(AgendaPlacement, KeepsThePopUpBesideItsAnchorInsideTheWorkArea) {
  struct Case {
    const char* what;
    fw::TrayRect anchor;
    WorkArea area;
    fw::Position expected;
  };
  constexpr double kHuge = 1e12;
  const std::vector<Case> cases = {
      // Centred on the icon (1712 - 170), above it, ending 6 px above the taskbar.
      {"taskbar at the bottom", {1700, 1050, 24, 24}, {0, 0, 1920, 1040, 1}, {1542, 574}},
      // w = 510, h = 690, m = 9: x = 2568 - 255, y clamped to 1560 - 690 - 9.
      {"scale 1.5", {2550, 1575, 36, 36}, {0, 0, 2880, 1560, 1.5}, {2313, 861}},
      {"icon at the far right", {1910, 1050, 10, 24}, {0, 0, 1920, 1040, 1}, {1574, 574}},
      {"work area smaller than the window", {100, 100, 24, 24}, {50, 40, 200, 300, 1}, {56, 46}},
      // The icon's middle is in the upper half: the pop-up opens below it, inside the work area.
      {"taskbar at the top", {1700, 4, 24, 24}, {0, 32, 1920, 1048, 1}, {1542, 38}},
      {"no anchor: the pointer", {960, 900, 0, 0}, {0, 0, 1920, 1040, 1}, {790, 434}},
      {"pointer in the upper half", {960, 100, 0, 0}, {0, 0, 1920, 1040, 1}, {790, 106}},
      {"half a pixel left of a monitor", {-200.5, 1050, 24, 24}, {-1920, 0, 1920, 1040, 1}, {-359, 574}},
      {"half a pixel", {300.5, 600, 0, 0}, {0, 0, 1920, 1040, 1}, {131, 134}},
      {"saturation",
       {kHuge, kHuge, 0, 0},
       {std::numeric_limits<int>::max() - 10, 0, 4000000000U, 4000000000U, 1},
       {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}},
  };
  for (const auto& c : cases) {
    const fw::Position p = tembrio::agenda_position(c.anchor, c.area);
    EXPECT_EQ(p.x, c.expected.x) << c.what;
    EXPECT_EQ(p.y, c.expected.y) << c.what;
  }
}

// A display with one monitor, the main window, the managed state and a clock the test moves.
class AgendaToggle : public ::testing::Test {
 protected:
  void SetUp() override {
    app.state().manage<tembrio::SurfaceState>();
    state()->now = [] { return now; };
    now = Clock::time_point{} + std::chrono::hours(1);
    app.monitors.push_back(fw::Monitor{{0, 0}, {1920, 1080}, {0, 0}, {1920, 1040}, 1});
    fw::WindowConfig main;
    main.label = "main";
    main.visible = false;
    (void)app.create_window(main);
  }
  tembrio::SurfaceState* state() { return app.state_of<tembrio::SurfaceState>(); }
  fw::testing::FakeWindow* agenda() { return app.fake_window("agenda"); }
  void blur() {
    fw::WindowEvent event(fw::WindowEventKind::Unfocused);
    tembrio::handle_window_event(app, *agenda(), event);
  }
  static void advance(int ms) { now += std::chrono::milliseconds(ms); }

  static inline Clock::time_point now;
  fw::testing::FakeApp app;
  const fw::TrayRect icon{1700, 1050, 24, 24};
};

TEST_F(AgendaToggle, TheFirstClickBuildsTheHiddenPopUpThenPlacesShowsAndFocusesIt) {
  tembrio::toggle_agenda(app, icon);
  ASSERT_NE(agenda(), nullptr);
  const fw::WindowConfig& config = agenda()->config();
  EXPECT_EQ(config.url, "index.html#/agenda");
  EXPECT_EQ(config.width, 340);
  EXPECT_EQ(config.height, 460);
  EXPECT_FALSE(config.visible);
  EXPECT_FALSE(config.decorations || config.resizable || config.minimizable || config.maximizable);
  EXPECT_TRUE(config.always_on_top && config.skip_taskbar && config.visible_on_all_workspaces);
  EXPECT_EQ(config.related_to, "main");  // in the main window's web process
  EXPECT_EQ(agenda()->calls, (std::vector<std::string>{"set_physical_position", "show", "set_focus"}));
  EXPECT_EQ(agenda()->outer_position().x, 1542);
  EXPECT_EQ(agenda()->outer_position().y, 574);
  EXPECT_TRUE(agenda()->is_visible());
}

TEST_F(AgendaToggle, AClickThatTookTheFocusAwayClosesItAndALaterOneReopensIt) {
  tembrio::toggle_agenda(app, icon);
  // The click on the icon takes the focus first, then its release toggles: the pop-up stays closed.
  blur();
  EXPECT_FALSE(agenda()->is_visible());
  advance(349);
  tembrio::toggle_agenda(app, icon);
  EXPECT_FALSE(agenda()->is_visible());
  // Exactly 350 ms after the hide is no longer "just now".
  advance(1);
  tembrio::toggle_agenda(app, icon);
  EXPECT_TRUE(agenda()->is_visible());
  // A click delivered while the pop-up still has the focus hides it, recording no time.
  tembrio::toggle_agenda(app, icon);
  EXPECT_FALSE(agenda()->is_visible());
  tembrio::toggle_agenda(app, icon);
  EXPECT_TRUE(agenda()->is_visible());
}

TEST_F(AgendaToggle, ABlurOfAHiddenPopUpRecordsNothing) {
  tembrio::toggle_agenda(app, icon);
  tembrio::toggle_agenda(app, icon);  // hidden by the click itself
  blur();
  EXPECT_FALSE(state()->agenda_hidden_at);
  tembrio::toggle_agenda(app, icon);
  EXPECT_TRUE(agenda()->is_visible());
}

TEST_F(AgendaToggle, FromTheMenuItOpensAtThePointerAndWithoutPointerWhereItWas) {
  app.cursor = fw::Point{960, 900};
  tembrio::toggle_agenda(app, std::nullopt);
  EXPECT_EQ(agenda()->outer_position().x, 790);
  EXPECT_EQ(agenda()->outer_position().y, 434);
  tembrio::toggle_agenda(app, std::nullopt);

  app.cursor.reset();
  agenda()->calls.clear();
  tembrio::toggle_agenda(app, std::nullopt);
  EXPECT_EQ(agenda()->calls, (std::vector<std::string>{"show", "set_focus"}));

  // A point on no monitor uses the primary one; no monitor at all leaves the position alone.
  tembrio::toggle_agenda(app, std::nullopt);
  tembrio::toggle_agenda(app, fw::TrayRect{5000, 5000, 0, 0});
  EXPECT_EQ(agenda()->outer_position().x, 1574);
  tembrio::toggle_agenda(app, std::nullopt);
  app.monitors.clear();
  agenda()->calls.clear();
  tembrio::toggle_agenda(app, icon);
  EXPECT_EQ(agenda()->calls, (std::vector<std::string>{"show", "set_focus"}));
}

TEST_F(AgendaToggle, FailuresOnTheWayAreSilent) {
  tembrio::toggle_agenda(app, icon);
  tembrio::toggle_agenda(app, icon);
  agenda()->fail_next = "set_physical_position";
  tembrio::toggle_agenda(app, icon);
  EXPECT_TRUE(agenda()->is_visible());
  agenda()->fail_next = "hide";
  tembrio::toggle_agenda(app, icon);
  EXPECT_TRUE(agenda()->is_visible());
}

TEST_F(AgendaToggle, TheCommandsHideThePopUpAndAnswerNull) {
  EXPECT_EQ(tembrio::commands::agenda_hide(app).value(), nullptr);  // no pop-up yet
  tembrio::toggle_agenda(app, icon);
  EXPECT_EQ(tembrio::commands::agenda_hide(app).value(), nullptr);
  EXPECT_EQ(tembrio::commands::agenda_hide(app).value(), nullptr);
  EXPECT_FALSE(agenda()->is_visible());
  EXPECT_FALSE(state()->agenda_hidden_at);

  tembrio::toggle_agenda(app, icon);
  EXPECT_EQ(tembrio::commands::main_window_show(app).value(), nullptr);
  EXPECT_FALSE(agenda()->is_visible());
  EXPECT_EQ(app.fake_window("main")->calls, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
}

}  // namespace
