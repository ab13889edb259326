/*
 * Checks how a launch's command line becomes a deep link and how pages get to know of it. A rule
 * picks at most one link from the arguments, using the configured schemes. DeepLinks keeps the
 * current links: the process's own launch is stored silently, while a later launch is stored and
 * also emitted as an event. Through the plugin, initialize has to come first, as it puts DeepLinks
 * into the app's state, and get_current then hands the stored links out once.
 */
#include "plugins/deep_link/deep_link.hpp"

#include <gtest/gtest.h>

#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "plugins/deep_link/deep_link_rule.hpp"

namespace fw::plugins {
namespace {

// Also the expected value for the settings tests, where the order of the schemes counts.
const std::vector<std::string> kSchemes = {"tembrio", "webcal"};

// A link has to be the sole argument after the program path. Schemes are compared whole and
// without regard to case, so webcals does not pass as webcal, and WebCal comes back in lower case.
// Spaces and line breaks are refused, and so is a port that is not a number or exceeds 65535, such
// as 80a or 99999.
TEST(DeepLinkRule, OneArgumentInAConfiguredSchemeIsALink) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {{"/usr/bin/tembrio", "tembrio://auth?code=123"}, "tembrio://auth?code=123"},
      {{"/usr/bin/tembrio", "tembrio:oauth-done?provider=google&status=ok"},
       "tembrio:oauth-done?provider=google&status=ok"},
      {{"/usr/bin/tembrio", "webcal://example.com/team.ics"}, "webcal://example.com/team.ics"},
      {{"/usr/bin/tembrio", "WebCal://example.com:8443/team.ics"}, "webcal://example.com:8443/team.ics"},
      {{"/usr/bin/tembrio", "tembrio://auth", "more"}, std::nullopt},  // a link and one more argument
      {{"/usr/bin/tembrio"}, std::nullopt},
      {{}, std::nullopt},
      {{"tembrio://auth"}, std::nullopt},  // the program path is never the link
      {{"/usr/bin/tembrio", "webcals://example.com/x.ics"}, std::nullopt},
      {{"/usr/bin/tembrio", "https://tembrio.app/auth"}, std::nullopt},
      {{"/usr/bin/tembrio", "/home/ana/team.ics"}, std::nullopt},
      {{"/usr/bin/tembrio", "--autostart"}, std::nullopt},
      {{"/usr/bin/tembrio", "tembrio"}, std::nullopt},
      {{"/usr/bin/tembrio", "1tembrio://x"}, std::nullopt},
      {{"/usr/bin/tembrio", "tembrio://auth\n?code=1"}, std::nullopt},
      {{"/usr/bin/tembrio", "webcal://exa mple.com/x"}, std::nullopt},
      {{"/usr/bin/tembrio", "webcal://example.com:99999/x"}, std::nullopt},
      {{"/usr/bin/tembrio", "webcal://example.com:80a/x"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.back());
    EXPECT_EQ(deep_link_of_launch(c.args, kSchemes), c.link);
  }
}

TEST(DeepLinkRule, SchemesComeFromThePluginSettings) {
  // The schemes may sit in an object under desktop or be the desktop array itself, and absent
  // settings give an empty list.
  EXPECT_EQ(deep_link_schemes(Json::parse(R"({"desktop": {"schemes": ["tembrio", "webcal"]}})")), kSchemes);
  EXPECT_EQ(deep_link_schemes(Json::parse(R"({"desktop": ["tembrio"]})")),
            (std::vector<std::string>{"tembrio"}));
  EXPECT_TRUE(deep_link_schemes(Json()).empty());
}

TEST(DeepLinks, ALaunchLinkReplacesTheCurrentLinksAndTellsEveryWindow) {
  testing::FakeApp app;
  DeepLinks links(kSchemes);
  EXPECT_EQ(links.current(), std::nullopt);

  // The process's own launch raises no event; its link waits in current() until a page asks.
  links.take_own_launch({"/usr/bin/tembrio", "tembrio://auth?code=1"});
  EXPECT_EQ(links.current(), (std::vector<std::string>{"tembrio://auth?code=1"}));
  EXPECT_TRUE(app.emitted.empty());

  // True means that the launch carried a link. The new link replaces the stored one and is not
  // added to it.
  EXPECT_TRUE(links.take_launch(app, {"/usr/bin/tembrio", "webcal://example.com/a.ics"}));
  EXPECT_EQ(links.current(), (std::vector<std::string>{"webcal://example.com/a.ics"}));
  ASSERT_EQ(app.emitted.size(), 1u);
  // The empty target addresses every window instead of a named one.
  EXPECT_EQ(app.emitted[0].target, "");
  EXPECT_EQ(app.emitted[0].event, "deep-link://new-url");
  EXPECT_EQ(app.emitted[0].payload, Json::array({"webcal://example.com/a.ics"}));

  // Two arguments are not a link launch, so the answer is false, the earlier link stays and no
  // second event goes out.
  EXPECT_FALSE(links.take_launch(app, {"/usr/bin/tembrio", "tembrio://auth", "/tmp/a.ics"}));
  EXPECT_EQ(links.current(), (std::vector<std::string>{"webcal://example.com/a.ics"}));
  EXPECT_EQ(app.emitted.size(), 1u);
}

TEST(DeepLinks, GetCurrentAnswersTheLaunchLinksOncePerProcess) {
  Context context;
  // The plugin finds its settings under its own name, deep-link, in the context's plugins.
  context.plugins = Json::parse(R"({"deep-link": {"desktop": {"schemes": ["tembrio", "webcal"]}}})");
  testing::FakeApp app(context);
  auto plugin = deep_link();
  ASSERT_TRUE(plugin->initialize(app).ok());
  ASSERT_NE(app.state_of<DeepLinks>(), nullptr);
  EXPECT_EQ(app.state_of<DeepLinks>()->schemes(), kSchemes);

  // Returns success and value as a pair, so one comparison covers both and a refusal cannot pass
  // for an answer.
  auto call = [&](const std::string& command) {
    auto answer = testing::call_plugin(*plugin, app, "main", command);
    EXPECT_TRUE(answer.taken);
    return std::pair<bool, Json>{answer.ok, answer.value};
  };
  // A link forwarded before any page asked is kept for the first answer; a page that reloads asks again
  // and gets nothing, and later links reach the pages only as events.
  handle_deep_link_launch(app, {"/usr/bin/tembrio", "tembrio://auth?code=9"});
  EXPECT_EQ(call("get_current"), (std::pair<bool, Json>{true, Json::array({"tembrio://auth?code=9"})}));
  EXPECT_EQ(call("get_current"), (std::pair<bool, Json>{true, nullptr}));
  handle_deep_link_launch(app, {"/usr/bin/tembrio", "tembrio://new?title=A"});
  EXPECT_EQ(app.emitted.back().payload, Json::array({"tembrio://new?title=A"}));
  // The launch just above raised an event but did not refill the answer; otherwise a reloading
  // page would handle the same link twice.
  EXPECT_EQ(call("get_current"), (std::pair<bool, Json>{true, nullptr}));
  EXPECT_EQ(call("register"),
            (std::pair<bool, Json>{false, "plugin:deep-link|register is not supported by this host"}));
}

}  // namespace
}  // namespace fw::plugins
