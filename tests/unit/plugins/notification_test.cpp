/*
 * Drives the notification plugin through its commands against a fake desktop service and a fake
 * app, so no desktop is needed. A test sends JSON, the plugin asks the service for its features
 * and hands it a notification, and the fake answers both on the spot, so results can be checked as
 * soon as the call returns. Reports travel the other way: a test invokes the callbacks the plugin
 * stored in the fake, then reads the events the app emitted. Those callbacks are empty until the
 * plugin registers them, so the plugin has to be set up first.
 */
#include <gtest/gtest.h>

#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "plugins/notification/notification_plugin.hpp"

namespace fw::plugins {
namespace {

// A service that answers at once with the features a test gives it, and keeps what it was asked to show.
struct FakeServer final : NotificationServer {
  ServerFeatures offered{true, true};
  std::optional<std::string> failure;
  std::optional<std::string> refusal;  // the service answers, then refuses to show
  std::vector<DesktopNotification> shown;
  std::function<void(std::uint32_t, const std::string&)> action;
  std::function<void(std::uint32_t)> closed;

  void features(std::function<void(Result<ServerFeatures>)> done) override {
    // Fails the question about features, which stands for a service that is absent; `refusal`
    // fails the later step instead.
    if (failure) return done(Error{*failure});
    done(offered);
  }
  void show(const DesktopNotification& notification,
            std::function<void(Result<std::uint32_t>)> done) override {
    if (refusal) return done(Error{*refusal});
    shown.push_back(notification);
    // Ids start at 41, since the size is taken after the push: 1 + 40. Tests that report an action
    // rely on this number, and it differs from the ids the pages choose.
    done(static_cast<std::uint32_t>(shown.size() + 40));
  }
  void on_reports(std::function<void(std::uint32_t, const std::string&)> a,
                  std::function<void(std::uint32_t)> c) override {
    action = std::move(a);
    closed = std::move(c);
  }
};

// Holds one plugin with its fake app and service. The logger captures `this`, so a Fixture must
// stay where it was built.
struct Fixture {
  testing::FakeApp app;
  // Not owned: it points into the service handed to the plugin, and is good only as long as the
  // plugin keeps that service.
  FakeServer* server;
  std::vector<std::string> logged;
  NotificationPlugin plugin;
  Fixture() : Fixture(std::make_unique<FakeServer>()) {}
  // Members are initialised in the order they are declared, and `server` stands before `plugin`.
  // So get() runs while `owned` still holds the service; with the two swapped, it would read a
  // pointer that had been moved away.
  explicit Fixture(std::unique_ptr<FakeServer> owned)
      : server(owned.get()),
        plugin(std::move(owned), [this](const std::string& line) { logged.push_back(line); }) {
    EXPECT_TRUE(plugin.initialize(app));
  }
  testing::PluginAnswer call(const std::string& command, const std::string& body,
                             const std::string& window = "main") {
    // The body is parsed here, so a test must pass well-formed JSON even when it wants the plugin
    // to refuse it.
    return testing::call_plugin(plugin, app, window, command, Json::parse(body));
  }
};

const char* kMeeting = R"({"types": [{"id": "meeting", "actions": [{"id": "join", "title": "Join"}]}]})";

TEST(NotificationPlugin, PermissionIsAlwaysGranted) {
  Fixture f;
  EXPECT_EQ(f.call("is_permission_granted", "{}").value, Json(true));
  EXPECT_EQ(f.call("request_permission", "{}").value, Json("granted"));
  EXPECT_EQ(f.call("permission_state", "{}").value, Json("granted"));
  // A command outside the plugin's set has to fail with a text that names both plugin and command.
  auto other = f.call("get_pending", "{}");
  EXPECT_FALSE(other.ok);
  EXPECT_EQ(other.value, Json("plugin:notification|get_pending is not supported by this host"));
}

TEST(NotificationPlugin, BodyEscapedWhereMarkupIsReadTitlePlainButtonsOfItsType) {
  struct Case {
    ServerFeatures features;
    const char* options;
    DesktopNotification shown;
  };
  // The first feature decides whether buttons are sent, the second whether the body is escaped.
  // With {true, false} the body `<i>b</i>` goes out as it is; with {true, true} each of its five
  // special characters becomes an entity. The title is left plain in both. A "default" button
  // carrying the title comes first, and an unknown action type adds no others but does not stop
  // the notification.
  const Case cases[] = {
      {{true, true},
       R"({"title": "<b>R&D</b>", "body": "at 10:00 <i>'x'</i> & \"y\"", "id": 7, "actionTypeId": "meeting"})",
       {"<b>R&D</b>",
        "at 10:00 &lt;i&gt;&apos;x&apos;&lt;/i&gt; &amp; &quot;y&quot;",
        {{"default", "<b>R&D</b>"}, {"join", "Join"}}}},
      {{true, false},
       R"({"title": "A", "body": "<i>b</i>", "id": 1})",
       {"A", "<i>b</i>", {{"default", "A"}}}},
      {{false, true}, R"({"title": "A", "actionTypeId": "meeting"})", {"A", "", {}}},
      {{true, true}, R"({"title": "A", "actionTypeId": "unknown"})", {"A", "", {{"default", "A"}}}},
  };
  for (const auto& c : cases) {
    Fixture f;
    // This changes after initialize() has run, so the rows pass only if the plugin learns the
    // features later than that.
    f.server->offered = c.features;
    ASSERT_TRUE(f.call("register_action_types", kMeeting).ok);
    auto answer = f.call("notify", std::string(R"({"options": )") + c.options + "}");
    EXPECT_TRUE(answer.ok) << answer.value;
    ASSERT_EQ(f.server->shown.size(), 1U) << c.options;
    EXPECT_EQ(f.server->shown[0], c.shown) << c.options;
  }
}

TEST(NotificationPlugin, HugeTextsAreCutAtACharacterBoundary) {
  Fixture f;
  // Two-byte characters, so a cut in the middle of one would leave half of it.
  std::string huge;
  // Gives 5,000,000 bytes for the title and again for the body.
  for (int i = 0; i < 2'500'000; ++i) huge += "\xc3\xa9";
  Json options = {{"title", huge}, {"body", huge}};
  ASSERT_TRUE(f.call("notify", Json{{"options", options}}.dump()).ok);
  ASSERT_EQ(f.server->shown.size(), 1U);
  const auto& shown = f.server->shown[0];
  EXPECT_LE(shown.summary.size(), kMaxTitleBytes);
  EXPECT_LE(shown.body.size(), kMaxBodyBytes);
  // Guards against cutting too much. The eight bytes leave room for stepping back to a whole
  // character.
  EXPECT_GT(shown.body.size(), kMaxBodyBytes - 8);
  EXPECT_TRUE(shown.body.ends_with("\u2026"));
  EXPECT_NO_THROW(Json(shown.body).dump());  // still valid UTF-8
  EXPECT_NO_THROW(Json(shown.summary).dump());
}

TEST(NotificationPlugin, AnActionReachesTheWindowThatSentItWithThePagesId) {
  Fixture f;
  ASSERT_TRUE(f.call("register_action_types", kMeeting).ok);
  ASSERT_TRUE(f.call("notify", R"({"options": {"title": "A", "id": 123000, "actionTypeId": "meeting"}})").ok);
  // 41 is the service's id for the first notification shown. The event must carry 123000 instead,
  // the id the page chose, so the plugin has to keep a map from one to the other.
  f.server->action(41, "join");
  f.server->action(41, "default");
  f.server->action(99, "join");  // not one of ours
  ASSERT_EQ(f.app.emitted.size(), 2U);
  EXPECT_EQ(f.app.emitted[0].target, "main");
  EXPECT_EQ(f.app.emitted[0].event, kActionPerformedEvent);
  EXPECT_EQ(f.app.emitted[0].payload, Json::parse(R"({"id": 123000, "actionId": "join"})"));
  EXPECT_EQ(f.app.emitted[1].payload, Json::parse(R"({"id": 123000, "actionId": "default"})"));
  // Closing ends that mapping, so the same action reported again emits nothing and the count stays
  // at 2.
  f.server->closed(41);
  f.server->action(41, "join");
  EXPECT_EQ(f.app.emitted.size(), 2U);
}

TEST(NotificationPlugin, RefusesBadArgumentsAndPassesTheServicesFailure) {
  // The id "default" is refused for a page's own button because the plugin already uses it for the
  // one it adds itself. An action without an id, a fractional notification id and a title that is
  // not a string are refused as well.
  const std::pair<const char*, const char*> bad[] = {
      {"notify", R"({})"},
      {"notify", R"({"options": {"body": "no title"}})"},
      {"notify", R"({"options": {"title": 3}})"},
      {"notify", R"({"options": {"title": "A", "id": 1.5}})"},
      {"register_action_types", R"({"types": {}})"},
      {"register_action_types", R"({"types": [{"id": "t", "actions": [{"id": "default", "title": "X"}]}]})"},
      {"register_action_types", R"({"types": [{"id": "t", "actions": [{"title": "X"}]}]})"},
  };
  for (const auto& [command, body] : bad) {
    // A fresh plugin for each row, so nothing registered or shown by an earlier row can affect the
    // result.
    Fixture f;
    auto answer = f.call(command, body);
    EXPECT_FALSE(answer.ok) << body;
    EXPECT_TRUE(answer.value.is_string()) << body;
    EXPECT_TRUE(f.server->shown.empty());
  }
  Fixture f;
  f.server->failure = "the notification service did not answer: no such name";
  auto answer = f.call("notify", R"({"options": {"title": "A"}})");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.value, Json("the notification service did not answer: no such name"));
}

TEST(NotificationPlugin, AnAbsentOrRefusingServiceIsLoggedOnceUntilANotificationShowsAgain) {
  Fixture f;
  const char* notify = R"({"options": {"title": "A"}})";
  f.server->failure = "the notification service did not answer: no such name";
  EXPECT_FALSE(f.call("notify", notify).ok);
  EXPECT_FALSE(f.call("notify", notify).ok);
  // The service now answers but will not show. The reason has changed, yet nothing has been shown
  // since the first failure, so the log must still hold one line after three failed calls.
  f.server->failure.reset();
  f.server->refusal = "the notification was not shown: refused";
  auto refused = f.call("notify", notify);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.value, Json("the notification was not shown: refused"));
  ASSERT_EQ(f.logged.size(), 1U);
  EXPECT_EQ(f.logged[0],
            "Desktop notifications are not available (the notification service did not answer: no such "
            "name); reminders are shown in the main window instead.");
  // One notification that shows arms the log again, so the next refusal adds the second line.
  f.server->refusal.reset();
  EXPECT_TRUE(f.call("notify", notify).ok);
  f.server->refusal = "the notification was not shown: refused";
  EXPECT_FALSE(f.call("notify", notify).ok);
  ASSERT_EQ(f.logged.size(), 2U);
  EXPECT_NE(f.logged[1].find("refused"), std::string::npos);
}

TEST(NotificationPlugin, IdentityTakesOnlyPlainNames) {
  // Dots, dashes, digits and underscores may stand inside a name, as in `app.tembrio-1_x`. A slash
  // or a space is refused, and so is a dot or dash at the front. Bad settings, even an array in
  // place of an object, still give an identity and not an error.
  const std::pair<const char*, NotificationIdentity> cases[] = {
      {R"({"icon": "tembrio", "desktopEntry": "app.tembrio-1_x"})", {"tembrio", "app.tembrio-1_x"}},
      {R"({"icon": "/usr/share/x.png", "desktopEntry": "a b"})", {"", ""}},
      {R"({"icon": "../x", "desktopEntry": ".hidden"})", {"", ""}},
      {R"({"icon": "-x", "desktopEntry": 3})", {"", ""}},
      {R"({"icon": ""})", {"", ""}},
      {R"([])", {"", ""}},
  };
  for (const auto& [settings, expected] : cases)
    EXPECT_EQ(read_notification_identity(Json::parse(settings)), expected) << settings;
}

}  // namespace
}  // namespace fw::plugins
