/*
 * Drives the tray icon through a fake app, from setup to quitting, and checks the default labels
 * apart from it. The fixture builds an app with a recording opener, surface state and a hidden
 * main window, runs setup_tray, and then clears the recorded calls so that a test sees only its
 * own. Updates go in through tray_update, and their effects are read from the recorded calls and
 * from TrayState. Menu choices and icon events go in through the fake tray and show up as opened
 * addresses, window calls or an exit code. The join address stored by an update links the two
 * halves, since it decides what the "next" item does.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/fake_app.hpp"
#include "fw/url_opener.hpp"
#include "src/badge/badge.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/surfaces/surface_state.hpp"
#include "src/tray/setup_tray.hpp"
#include "src/tray/tray_labels.hpp"

namespace {

using tembrio::TrayBadge;
using tembrio::TrayUpdate;
using tembrio::Urgency;

// Stands in for the plugin that opens addresses. It notes the address before it decides whether to
// fail, so a test can see that a failed opening was tried.
class RecordingOpener : public fw::Plugin, public fw::UrlOpener {
 public:
  std::string name() const override { return "opener"; }
  fw::Result<void> open_url(const std::string& url) override {
    opened.push_back(url);
    if (fail) return fw::Error{"no handler"};
    return fw::ok();
  }
  std::vector<std::string> opened;
  bool fail = false;
};

// An update with every field set except the title, so that all seven recorded steps run. Tests
// change single fields from here.
TrayUpdate payload() {
  TrayUpdate u;
  u.tooltip = "Standup in 5 min";
  u.badge = TrayBadge{"5", Urgency::Soon};
  u.next_label = "Join Standup";
  u.next_enabled = true;
  u.join_url = "https://meet.example/abc";
  u.open_label = "Open";
  u.agenda_label = "Today";
  u.quit_label = "Quit";
  return u;
}

class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Context context;
    context.product_name = "Tembrio";
    // A picture of 2 by 1 pixels at four bytes each needs 8 bytes; the value 7 makes it easy to
    // tell from a drawn badge.
    context.default_icon = fw::Icon{2, 1, fw::Bytes(8, 7)};
    app = std::make_unique<fw::testing::FakeApp>(std::move(context));
    auto plugin = std::make_unique<RecordingOpener>();
    // The raw pointer is taken before ownership moves into the app, which keeps the plugin alive
    // for as long as the test uses it.
    opener = plugin.get();
    app->plugins.push_back(std::move(plugin));
    app->state().manage<tembrio::SurfaceState>();
    fw::WindowConfig main;
    main.label = "main";
    main.visible = false;
    (void)app->create_window(main);
    ASSERT_TRUE(tembrio::setup_tray(*app));
    tray()->calls.clear();
  }
  fw::testing::RecordingTray* tray() { return app->recording_tray("main"); }
  tembrio::TrayState& state() { return *app->state_of<tembrio::TrayState>(); }
  fw::Result<fw::Json> update(const TrayUpdate& u) { return tembrio::commands::tray_update(*app, u); }
  std::vector<std::string> menu_texts() {
    std::vector<std::string> out;
    // An empty entry in the menu is the separator and is written as "-"; other entries read
    // id=text.
    for (const auto& item : tray()->config().menu)
      out.push_back(item ? item->id() + "=" + item->text() : "-");
    return out;
  }

  std::unique_ptr<fw::testing::FakeApp> app;
  RecordingOpener* opener = nullptr;
};

TEST_F(TrayTest, SetupBuildsTheMenuInOrderWithTheDefaultIcon) {
  EXPECT_EQ(menu_texts(),
            (std::vector<std::string>{"open=Abrir", "agenda=Hoy", "next=\u2014", "-", "quit=Salir"}));
  // Until an update brings an event, "next" shows only a dash and cannot be chosen.
  EXPECT_FALSE(state().next->enabled());
  EXPECT_TRUE(state().open->enabled() && state().agenda->enabled() && state().quit->enabled());
  EXPECT_FALSE(tray()->config().menu_on_left_click);
  ASSERT_TRUE(tray()->icon());
  EXPECT_EQ(tray()->icon()->rgba, fw::Bytes(8, 7));
  EXPECT_EQ(tray()->tooltip(), "");

  // Setup also works without a default icon, and then the tray has no image. When the tray cannot
  // be built, the error is passed on and no TrayState is left behind.
  fw::testing::FakeApp bare;
  ASSERT_TRUE(tembrio::setup_tray(bare));
  EXPECT_FALSE(bare.recording_tray("main")->icon());
  fw::testing::FakeApp failing;
  failing.fail_tray = "the tray cannot be built";
  EXPECT_EQ(tembrio::setup_tray(failing).error().message, "the tray cannot be built");
  EXPECT_EQ(failing.state_of<tembrio::TrayState>(), nullptr);
}

TEST_F(TrayTest, AnUpdateRunsItsStepsInOrder) {
  ASSERT_EQ(update(payload()).value(), nullptr);
  // An item entry shows whether the item is enabled and its text after the call. "next" starts
  // disabled, so it is still off when its text changes, and a second call turns it on.
  EXPECT_EQ(tray()->calls,
            (std::vector<std::string>{"set_icon", "set_tooltip:Standup in 5 min", "item:open:on:Open",
                                      "item:agenda:on:Today", "item:quit:on:Quit",
                                      "item:next:off:Join Standup", "item:next:on:Join Standup"}));
  EXPECT_EQ(tray()->icon()->rgba, tembrio::render_badge_icon(TrayBadge{"5", Urgency::Soon}).rgba);
  EXPECT_EQ(state().join_url, "https://meet.example/abc");
}

TEST_F(TrayTest, AFailingStepEndsTheUpdateAndKeepsTheStepsBeforeIt) {
  const std::vector<std::string> steps = {"set_icon",  "set_tooltip",   "item:open",   "item:agenda",
                                          "item:quit", "item:next:off", "item:next:on"};
  // Makes one step fail per round. Failing at index 4, "item:quit", must leave five recorded
  // calls: the four that worked and the failed one itself.
  for (std::size_t failing = 0; failing < steps.size(); ++failing) {
    // Builds a new app for the round, because the badge and texts kept from the previous round
    // would change which steps run and what they leave.
    SetUp();
    TrayUpdate u = payload();
    tray()->fail_next = steps[failing];
    auto answer = update(u);
    ASSERT_FALSE(answer) << steps[failing];
    // rfind with position 0 tests for a prefix, which is needed because the message goes on with
    // the step's argument, as in "set_tooltip:Standup in 5 min".
    EXPECT_EQ(answer.error().message.rfind("injected failure of " + steps[failing], 0), 0U)
        << answer.error().message;
    EXPECT_EQ(tray()->calls.size(), failing + 1) << steps[failing];
    // The join address is the last step: never reached.
    EXPECT_FALSE(state().join_url);
    // A failed image keeps the old badge recorded, so the next update draws again.
    EXPECT_EQ(state().last_badge.has_value(), failing > 0) << steps[failing];
  }
  // The text of a failed item stays as it was.
  EXPECT_EQ(state().next->text(), "Join Standup");
  // In the last round the text step had worked and only the enabling step failed, so "next" has
  // its new label but is still disabled.
  EXPECT_FALSE(state().next->enabled());
}

TEST_F(TrayTest, TheIconIsRedrawnOnlyWhenTheBadgeChanged) {
  // Counts the image changes since setup. The calls are not cleared between updates, so the
  // expected numbers add up: 1 for the first badge, 2 after the urgency changes, 3 after the text
  // changes and 4 when the badge is cleared. A repeated update adds nothing.
  auto draws = [&] {
    int n = 0;
    for (const auto& call : tray()->calls) n += call.rfind("set_icon", 0) == 0 ? 1 : 0;
    return n;
  };
  TrayUpdate u = payload();
  ASSERT_TRUE(update(u));
  ASSERT_TRUE(update(u));
  EXPECT_EQ(draws(), 1);
  u.badge->urgency = Urgency::Urgent;
  ASSERT_TRUE(update(u));
  EXPECT_EQ(draws(), 2);
  u.badge->text = "4";
  ASSERT_TRUE(update(u));
  EXPECT_EQ(draws(), 3);
  u.badge.reset();
  ASSERT_TRUE(update(u));
  EXPECT_EQ(tray()->icon()->rgba, fw::Bytes(8, 7));  // the default icon again
  ASSERT_TRUE(update(u));
  EXPECT_EQ(draws(), 4);

  // Without a default icon a cleared badge removes the image.
  fw::testing::FakeApp bare;
  ASSERT_TRUE(tembrio::setup_tray(bare));
  u.badge = TrayBadge{"1", Urgency::Normal};
  ASSERT_TRUE(tembrio::commands::tray_update(bare, u));
  u.badge.reset();
  ASSERT_TRUE(tembrio::commands::tray_update(bare, u));
  // The image is the first step of an update and the items come later, so the last call is an
  // item's; the removed image is checked through icon() instead.
  EXPECT_EQ(bare.recording_tray("main")->calls.back().rfind("item:", 0), 0U);
  EXPECT_FALSE(bare.recording_tray("main")->icon());
}

TEST_F(TrayTest, AnAbsentAgendaLabelKeepsItsTextAndTitleIsNeverShown) {
  TrayUpdate u = payload();
  u.title = "ignored";
  ASSERT_TRUE(update(u));
  // An absent label means keep the current text, so this second update must make no call on the
  // agenda item at all.
  u.agenda_label.reset();
  tray()->calls.clear();
  ASSERT_TRUE(update(u));
  EXPECT_EQ(state().agenda->text(), "Today");
  for (const auto& call : tray()->calls) {
    EXPECT_EQ(call.find("agenda"), std::string::npos);
    EXPECT_EQ(call.find("ignored"), std::string::npos);
  }
}

TEST_F(TrayTest, WithoutTheTrayTheUpdateChangesNothing) {
  app->remove_tray("main");
  // The tray is looked up before anything is changed, so the labels from setup stay and no badge
  // is recorded.
  EXPECT_EQ(update(payload()).error().message, "tray icon missing");
  EXPECT_EQ(state().open->text(), "Abrir");
  EXPECT_FALSE(state().last_badge);
}

TEST_F(TrayTest, TheJoinAddressRuleDecidesWhatNextOpens) {
  struct Case {
    std::optional<std::string> url;
    bool stored;
  };
  const std::vector<Case> cases = {
      {"https://meet.example/x", true},
      {"http://meet.example/x", true},
      {"http://", true},
      {"HTTPS://meet.example/x", false},
      {"Http://meet.example/x", false},
      {"ftp://files.example", false},
      {"mailto:a@example.com", false},
      {" https://meet.example", false},
      {"https:/meet", false},
      {std::nullopt, false},
  };
  for (const auto& c : cases) {
    TrayUpdate u = payload();
    // Stores a good address first, so that a refused or absent one is shown to clear it; otherwise
    // "next" would still open the previous meeting.
    u.join_url = "https://previous.example";
    ASSERT_TRUE(update(u));
    u.join_url = c.url;
    ASSERT_TRUE(update(u));
    opener->opened.clear();
    app->fake_window("main")->calls.clear();
    tray()->choose(*app, "next");
    if (c.stored) {
      EXPECT_EQ(opener->opened, std::vector<std::string>{*c.url});
      EXPECT_TRUE(app->fake_window("main")->calls.empty());
    } else {
      EXPECT_TRUE(opener->opened.empty()) << c.url.value_or("(none)");
      // With no stored address, "next" brings up the main window instead.
      EXPECT_EQ(app->fake_window("main")->calls,
                (std::vector<std::string>{"unminimize", "show", "set_focus"}));
    }
  }
  // A failure to open is left alone.
  opener->fail = true;
  TrayUpdate u = payload();
  ASSERT_TRUE(update(u));
  app->fake_window("main")->calls.clear();
  tray()->choose(*app, "next");
  EXPECT_EQ(opener->opened.back(), "https://meet.example/abc");
  // The main window is the answer to a missing address only, not to an opening that failed.
  EXPECT_TRUE(app->fake_window("main")->calls.empty());
}

TEST_F(TrayTest, MenuItemsAndClicksGoWhereTheyShould) {
  app->monitors.push_back(fw::Monitor{{0, 0}, {1920, 1080}, {0, 0}, {1920, 1040}, 1});
  app->cursor = fw::Point{960, 900};
  auto* main = app->fake_window("main");

  tray()->choose(*app, "open");
  EXPECT_EQ(main->calls, (std::vector<std::string>{"unminimize", "show", "set_focus"}));
  main->calls.clear();

  tray()->choose(*app, "agenda");
  ASSERT_NE(app->fake_window("agenda"), nullptr);
  EXPECT_TRUE(app->fake_window("agenda")->is_visible());
  // 790 is 170 to the left of the pointer's 960. The 1542 further down is likewise 170 to the left
  // of the icon's middle, 1700 + 12 = 1712.
  EXPECT_EQ(app->fake_window("agenda")->outer_position().x, 790);  // at the pointer
  // The agenda item is a toggle: choosing it a second time hides the window.
  tray()->choose(*app, "agenda");
  EXPECT_FALSE(app->fake_window("agenda")->is_visible());

  // Items are matched by their exact id, so the label "Quit" and an empty id do nothing. The exit
  // code of -1 shows that no exit was asked for.
  tray()->choose(*app, "Quit");
  tray()->choose(*app, "");
  EXPECT_EQ(app->exit_code, -1);
  EXPECT_TRUE(main->calls.empty());

  using Kind = fw::TrayIconEvent::Kind;
  const fw::TrayRect icon{1700, 1050, 24, 24};
  // Nothing but the left button's release toggles; nothing opens the main window but its double click.
  for (const fw::TrayIconEvent& e :
       {fw::TrayIconEvent{Kind::Click, fw::MouseButton::Left, fw::ButtonState::Down, icon},
        fw::TrayIconEvent{Kind::Click, fw::MouseButton::Right, fw::ButtonState::Up, icon},
        fw::TrayIconEvent{Kind::Click, fw::MouseButton::Middle, fw::ButtonState::Up, icon},
        fw::TrayIconEvent{Kind::DoubleClick, fw::MouseButton::Right, fw::ButtonState::Up, icon},
        fw::TrayIconEvent{Kind::Enter, fw::MouseButton::Left, fw::ButtonState::Up, icon},
        fw::TrayIconEvent{Kind::Move, fw::MouseButton::Left, fw::ButtonState::Up, icon},
        fw::TrayIconEvent{Kind::Leave, fw::MouseButton::Left, fw::ButtonState::Up, icon}})
    tray()->icon_event(*app, e);
  EXPECT_FALSE(app->fake_window("agenda")->is_visible());
  EXPECT_TRUE(main->calls.empty());

  tray()->icon_event(*app, {Kind::Click, fw::MouseButton::Left, fw::ButtonState::Up, icon});
  EXPECT_TRUE(app->fake_window("agenda")->is_visible());
  EXPECT_EQ(app->fake_window("agenda")->outer_position().x, 1542);  // at the icon
  EXPECT_EQ(app->fake_window("agenda")->outer_position().y, 574);
  tray()->icon_event(*app, {Kind::DoubleClick, fw::MouseButton::Left, fw::ButtonState::Up, icon});
  EXPECT_EQ(main->calls, (std::vector<std::string>{"unminimize", "show", "set_focus"}));

  tray()->choose(*app, "quit");
  EXPECT_EQ(app->exit_code, 0);
}

}  // namespace

TEST(TrayLabels, FollowTheWebAppsLanguageRule) {
  struct Case {
    const char* locale;
    const char* quit;
  };
  // The English locales give English labels, and the others here, including German and an empty
  // locale, give Spanish ones.
  for (const Case& c : {Case{"en_US.UTF-8", "Quit"}, Case{"en", "Quit"}, Case{"en_GB", "Quit"},
                        Case{"es_MX.UTF-8", "Salir"}, Case{"de_DE.UTF-8", "Salir"}, Case{"", "Salir"}}) {
    EXPECT_EQ(tembrio::default_tray_labels(c.locale).quit, c.quit) << c.locale;
  }
  EXPECT_EQ(tembrio::default_tray_labels("en_US").open, "Open");
  EXPECT_EQ(tembrio::default_tray_labels("es_MX").agenda, "Hoy");
}

TEST(TrayLabels, TheMessagesLocaleTakesLcAllFirst) {
  // Puts the three variables back when the test ends, so that the locale set here does not leak
  // into other tests in the same process.
  struct Restore {
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    Restore() {
      for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The value is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable. A variable that was not set is kept as none, so that it is unset
        // again later and not set to an empty text.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      }
    }
    ~Restore() {
      for (const auto& [name, value] : saved) value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
  } restore;
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "en_GB.UTF-8", 1);
  ::setenv("LANG", "es_MX.UTF-8", 1);
  // LC_ALL is set but empty here, which counts as not set, so LC_MESSAGES is used. LANG is reached
  // only when both others are missing.
  EXPECT_EQ(tembrio::messages_locale(), "en_GB.UTF-8");
  ::setenv("LC_ALL", "es_ES.UTF-8", 1);
  EXPECT_EQ(tembrio::messages_locale(), "es_ES.UTF-8");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(tembrio::messages_locale(), "es_MX.UTF-8");
}
