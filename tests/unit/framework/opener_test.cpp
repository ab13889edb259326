/*
 * Tests how an address gets from a page to the system's opener. A wildcard match decides whether
 * the caller's scope covers it, the plugin then launches it through a function passed in, and the
 * resolver reports the outcome. The launcher here only records, so nothing is opened, and it can
 * be told to fail.
 */
#include "plugins/opener/opener.hpp"

#include <gtest/gtest.h>

#include "fw/fake_app.hpp"
#include "fw/url_pattern.hpp"

namespace {

using fw::Json;

TEST(Pattern, StarIsAnyRunAndEverythingElseIsLiteral) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  // The pattern must cover the text from start to end: "main" does not fit "main2", and "*.ics"
  // does not fit "x.ics.exe". A star may stand for nothing at all, and letter case counts.
  for (auto [pattern, text, match] : {
           Case{"https://*", "https://example.com/a?b", true},
           Case{"https://*", "https://", true},
           Case{"https://*", "http://example.com", false},
           Case{"https://*", "HTTPS://example.com", false},
           Case{"widget-*", "widget-", true},
           Case{"widget-*", "widget", false},
           Case{"main", "main2", false},
           Case{"*", "", true},
           Case{"a*b*c", "aXbYbZc", true},
           Case{"a*b*c", "aXbYbZ", false},
           // a later "b" must be retried after an earlier one led nowhere
           Case{"a*b*c", "aXbYbc", true},
           Case{"a*b*c", "aXbYbcd", false},
           Case{"mailto:*", "mailto:me@example.com", true},
           Case{"*.ics", "x.ics.exe", false},
       })
    EXPECT_EQ(fw::pattern_matches(pattern, text), match) << pattern << " ~ " << text;
}

TEST(Opener, AllowsOnlyAddressesMatchingTheCallersScope) {
  const std::vector<std::string> main = {"mailto:*",  "tel:*",      "http://*",
                                         "https://*", "webcal://*", "x-apple.systempreferences:*"};
  // The smaller scope lacks webcal, so the same address is allowed for one caller and refused for
  // the other.
  const std::vector<std::string> popup = {"mailto:*", "tel:*", "http://*", "https://*"};
  EXPECT_TRUE(fw::plugins::check_url_allowed("webcal://example.com/c.ics", main).ok());
  EXPECT_FALSE(fw::plugins::check_url_allowed("webcal://example.com/c.ics", popup).ok());
  EXPECT_TRUE(fw::plugins::check_url_allowed("mailto:a@b.c", popup).ok());
  EXPECT_FALSE(fw::plugins::check_url_allowed("https://a.b/\nfile:///x", main).ok());
  auto refused = fw::plugins::check_url_allowed("file:///etc/passwd", main);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message, "Not allowed to open url file:///etc/passwd");
  // An empty scope admits nothing; it does not mean that there is no limit.
  EXPECT_FALSE(fw::plugins::check_url_allowed("https://a.b", {}).ok());
}

TEST(Opener, OpenUrlLaunchesAdmittedAddressesAndAnswersOnce) {
  std::vector<std::string> launched;
  bool launch_fails = false;
  fw::plugins::OpenerPlugin opener(
      [&](const std::string& url) -> fw::Result<void> {
        // A failing launch returns before the address is recorded, so the list holds successful
        // launches alone.
        if (launch_fails) return fw::Error{"no handler"};
        launched.push_back(url);
        return fw::ok();
      },
      {});
  fw::testing::FakeApp app;
  // Runs one call and returns its answer. The inner scope destroys the call and its resolver
  // before the count is checked, so an answer given at that point would be counted too.
  auto open = [&](fw::InvokeBody body) {
    int answers = 0;
    bool ok = false;
    Json value;
    {
      fw::Invoke call{"plugin:opener|open_url",
                      std::move(body),
                      "main",
                      "main",
                      "app://localhost",
                      fw::Resolver([&](bool o, const Json& v) { ++answers, ok = o, value = v; })};
      EXPECT_TRUE(opener.handle(app, call, "open_url", fw::Admission{true, {"https://*"}}));
    }
    EXPECT_EQ(answers, 1);
    return std::pair{ok, value};
  };
  EXPECT_EQ(open(Json{{"url", "https://a.b/"}}), std::pair(true, Json()));
  // The admission passed to the plugin covers https alone, so a tel address is refused although
  // the opener knows that scheme for clicked links.
  EXPECT_EQ(open(Json{{"url", "tel:123"}}), std::pair(false, Json("Not allowed to open url tel:123")));
  EXPECT_EQ(
      open(Json::object()),
      std::pair(
          false,
          Json("invalid args `url` for command `open_url`: command open_url missing required key url")));
  EXPECT_FALSE(open(Json{{"url", 5}}).first);
  // A body of raw bytes has no keys to read and must be answered as a refusal.
  EXPECT_FALSE(open(fw::Bytes{1}).first);
  launch_fails = true;
  EXPECT_EQ(open(Json{{"url", "https://c.d/"}}), std::pair(false, Json("no handler")));
  // Of all the calls above, one address was launched. The refused ones never reached the launcher,
  // and the last one failed in it.
  EXPECT_EQ(launched, std::vector<std::string>{"https://a.b/"});
}

TEST(Opener, ClickScriptOnlyWhenSwitchedOnAndExternalSchemes) {
  fw::plugins::OpenerPlugin on([](const std::string&) { return fw::ok(); }, {.open_clicked_links = true});
  fw::plugins::OpenerPlugin off([](const std::string&) { return fw::ok(); }, {.open_clicked_links = false});
  // The script has to call the command by its full name, with the plugin prefix, or the router
  // would not find this plugin.
  EXPECT_NE(on.page_script().find("plugin:opener|open_url"), std::string::npos);
  EXPECT_TRUE(off.page_script().empty());
  // Schemes are compared without regard to case. This list is separate from a caller's scope:
  // webcal is refused below, although a scope can allow it.
  for (const char* url : {"https://a", "HTTP://a", "mailto:x", "tel:1"})
    EXPECT_TRUE(fw::plugins::is_external_link_scheme(url));
  for (const char* url : {"file:///x", "webcal://a", "javascript:alert(1)", "app://localhost/", "nocolon"})
    EXPECT_FALSE(fw::plugins::is_external_link_scheme(url)) << url;
}

}  // namespace
