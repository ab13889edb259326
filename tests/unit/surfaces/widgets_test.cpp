/*
 * Checks how a list of widgets turns into window steps, and what those steps do to the windows of
 * a fake app. The planning test needs no app: it writes a plan as a short string and compares it
 * with the expected one. The fixture's tests send lists through widgets_sync, then read the window
 * configs and the recorded calls. A list is the full wanted set, so an open widget window it
 * leaves out is stale. Where a test syncs more than once, the later sync starts from the windows
 * the earlier one left.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fw/fake_app.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/surfaces/widget_plan.hpp"
#include "src/surfaces/widget_windows.hpp"

namespace {

// A window the test counts on; a missing one fails the test instead of crashing the run.
fw::testing::FakeWindow& expect_window(fw::testing::FakeApp& app, const std::string& label) {
  auto* window = app.fake_window(label);
  if (window == nullptr) throw std::runtime_error("no window " + label);
  return *window;
}

using tembrio::WidgetStep;
using tembrio::WidgetWindow;
using Kind = WidgetStep::Kind;

// Writes a plan as one line so that a case can state it as text: - destroys, ~ updates and +
// creates. Destroying widget-3 and then creating widget-2 reads "-widget-3 +widget-2"; an empty
// plan gives an empty string.
std::string describe(const std::vector<WidgetStep>& steps) {
  std::string out;
  for (const auto& step : steps) {
    if (!out.empty()) out += " ";
    out += (step.kind == Kind::Destroy ? "-" : step.kind == Kind::Update ? "~" : "+") + step.label;
  }
  return out;
}

WidgetWindow widget(std::uint32_t id, bool on_top = false, double width = 300, double height = 160) {
  return WidgetWindow{id, on_top, width, height};
}

TEST(WidgetPlan, DestroysStaleWidgetsThenUpdatesOrCreatesInListOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> open;
    std::vector<WidgetWindow> listed;
    const char* steps;
  };
  // Labels are matched whole: "widget-10" is stale when only id 1 is listed, while "widgets" lacks
  // the dash and stays open. A repeated id plans a create and then an update, as if the first
  // entry had already opened the window.
  const std::vector<Case> cases = {
      {"[1, 2] with widget-1 and widget-3 open",
       {"main", "widget-1", "widget-3"},
       {widget(1), widget(2)},
       "-widget-3 ~widget-1 +widget-2"},
      {"an empty list destroys every widget",
       {"agenda", "main", "widget-1", "widget-2"},
       {},
       "-widget-1 -widget-2"},
      {"main and agenda are never touched", {"agenda", "main"}, {}, ""},
      {"\"widget-\" alone is a widget window", {"main", "widget-"}, {widget(4)}, "-widget- +widget-4"},
      {"list order, not id order",
       {"widget-2"},
       {widget(3), widget(2), widget(1)},
       "+widget-3 ~widget-2 +widget-1"},
      {"a repeated id is created once", {}, {widget(1), widget(1)}, "+widget-1 ~widget-1"},
      {"a label that only looks alike", {"widgets", "widget-10"}, {widget(1)}, "-widget-10 +widget-1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(describe(tembrio::plan_widget_sync(c.open, c.listed)), c.steps) << c.what;
  // 4294967295 is the largest 32-bit unsigned id; a signed conversion would print it as -1.
  EXPECT_EQ(tembrio::widget_labels({widget(1), widget(4294967295U)}),
            (std::vector<std::string>{"widget-1", "widget-4294967295"}));
}

class WidgetSync : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::WindowConfig main;
    main.label = "main";
    ASSERT_TRUE(app.create_window(main).ok());
  }
  fw::Result<fw::Json> sync(const std::vector<WidgetWindow>& widgets) {
    return tembrio::commands::widgets_sync(app, widgets);
  }
  fw::testing::FakeApp app{[] {
    fw::Context context;
    context.product_name = "Tembrio";
    return context;
  }()};
};

TEST_F(WidgetSync, CreatesHiddenFramelessWindowsPinnedAsAsked) {
  ASSERT_TRUE(sync({widget(1, true), widget(2, false, 360, 330)}).ok());
  const auto& top = expect_window(app, "widget-1").config();
  EXPECT_EQ(top.url, "index.html#/widget/1");
  EXPECT_EQ(top.title, "Tembrio");
  EXPECT_EQ(std::pair(top.width, top.height), std::pair(300, 160));
  EXPECT_FALSE(top.visible);
  EXPECT_FALSE(top.decorations);
  EXPECT_TRUE(top.transparent);
  EXPECT_TRUE(top.skip_taskbar);
  EXPECT_TRUE(top.visible_on_all_workspaces);
  EXPECT_FALSE(top.focus);
  EXPECT_FALSE(top.file_drop_handler);
  EXPECT_FALSE(top.resizable || top.minimizable || top.maximizable);
  EXPECT_TRUE(top.always_on_top && !top.always_on_bottom);
  EXPECT_EQ(top.related_to, "main");  // in the main window's web process
  const auto& desktop = expect_window(app, "widget-2").config();
  EXPECT_TRUE(!desktop.always_on_top && desktop.always_on_bottom);
  EXPECT_EQ(std::pair(desktop.width, desktop.height), std::pair(360, 330));
  EXPECT_TRUE(expect_window(app, "main").calls.empty());
}

TEST_F(WidgetSync, UpdatesOpenWindowsBottomFirstAndKeepsTheirPlace) {
  ASSERT_TRUE(sync({widget(1, true)}).ok());
  // This pointer is used across both later syncs, which relies on an update changing the window in
  // place instead of creating a new one.
  auto* window = &expect_window(app, "widget-1");
  ASSERT_TRUE(window->set_position({40, 50}).ok());
  window->calls.clear();

  ASSERT_TRUE(sync({widget(1, false, 300, 320)}).ok());
  // on_bottom is set before on_top in both directions, and no position call follows, so x stays at
  // the 40 set above.
  EXPECT_EQ(window->calls, (std::vector<std::string>{"on_bottom:1", "on_top:0", "set_size"}));
  EXPECT_EQ(window->outer_size().height, 320);
  EXPECT_EQ(window->outer_position().x, 40);

  window->calls.clear();
  ASSERT_TRUE(sync({widget(1, true)}).ok());
  EXPECT_EQ(window->calls, (std::vector<std::string>{"on_bottom:0", "on_top:1", "set_size"}));
}

TEST_F(WidgetSync, TheFirstFailureEndsTheSyncAndStaleWindowsGoRegardless) {
  ASSERT_TRUE(sync({widget(1), widget(2), widget(3)}).ok());
  // With these two failures armed, the destroy of widget-3 runs first and fails without stopping
  // anything, widget-1 is updated, widget-2 fails at on_top, and the create of widget-4 is not
  // reached.
  expect_window(app, "widget-2").fail_next = "on_top";
  app.fail_destroy = "busy";
  auto failed = sync({widget(1, true), widget(2, true), widget(4)});
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message, "injected failure of on_top:1");
  EXPECT_EQ(expect_window(app, "widget-1").calls.back(), "set_size");  // handled before the failure
  EXPECT_EQ(app.get_window("widget-4"), nullptr);                      // never reached
  EXPECT_NE(app.get_window("widget-3"), nullptr);                      // its destroy failed, ignored

  app.fail_destroy.clear();
  ASSERT_TRUE(sync({}).ok());
  EXPECT_EQ(app.window_labels(), (std::vector<std::string>{"main"}));
  // A failed destroy is not recorded here, so widget-3 appears once, from this second attempt.
  EXPECT_EQ(app.destroyed, (std::vector<std::string>{"widget-1", "widget-2", "widget-3"}));
}

TEST_F(WidgetSync, ASizeThatIsNotPositiveIsRefused) {
  // NaN is in the list because it compares false with every number, so a check written as side <=
  // 0 would let it through.
  for (double side : {0.0, -5.0, std::nan("")}) {
    auto created = sync({widget(1, false, side, 160)});
    ASSERT_FALSE(created.ok());
    EXPECT_EQ(created.error().message, "a window size must be positive");
  }
  EXPECT_EQ(app.get_window("widget-1"), nullptr);
  // 299.6 is rounded to 300, not cut down to 299.
  ASSERT_TRUE(sync({widget(1, false, 299.6, 160)}).ok());
  EXPECT_EQ(expect_window(app, "widget-1").config().width, 300);
}

}  // namespace
