#include "src/context/grants.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fw/url_pattern.hpp"

namespace tembrio {
namespace {

struct Case {
  const char* window;
  const char* command;
  const char* url;  // for the opener: the address the page asks to open; null when not an opener call
  bool admitted;
  bool url_allowed;
};

bool url_in_scope(const fw::Admission& admission, const std::string& url) {
  return std::any_of(admission.allowed_urls.begin(), admission.allowed_urls.end(),
                     [&](const std::string& pattern) { return fw::pattern_matches(pattern, url); });
}

TEST(Grants, AdmitsByWindowLabelCommandAndUrl) {
  const Case cases[] = {
      // pop-ups place and drag themselves; the main window does not
      {"widget-12", "plugin:window|start_dragging", nullptr, true, false},
      {"widget-12", "plugin:window|set_position", nullptr, true, false},
      {"main", "plugin:window|start_dragging", nullptr, false, false},
      {"main", "plugin:window|set_position", nullptr, false, false},
      {"agenda", "plugin:window|hide", nullptr, true, false},
      {"main", "plugin:window|hide", nullptr, false, false},
      // main-only commands
      {"agenda", "plugin:notification|notify", nullptr, false, false},
      {"agenda", "plugin:updater|check", nullptr, false, false},
      {"widget-3", "plugin:window|set_title", nullptr, false, false},
      {"main", "plugin:window|set_title", nullptr, true, false},
      {"main", "plugin:process|restart", nullptr, true, false},
      {"widget-3", "plugin:process|exit", nullptr, false, false},
      {"main", "plugin:deep-link|get_current", nullptr, true, false},
      // label patterns: "widget-" matches "widget-*"; near misses match nothing
      {"widget-", "plugin:window|start_dragging", nullptr, true, false},
      {"widget", "plugin:event|listen", nullptr, false, false},
      {"main2", "plugin:event|listen", nullptr, false, false},
      {"Main", "plugin:event|listen", nullptr, false, false},
      {"xwidget-1", "plugin:event|listen", nullptr, false, false},
      {"widget-9", "plugin:event|listen", nullptr, true, false},
      {"main", "plugin:app|version", nullptr, true, false},
      // the opener's two scopes
      {"main", "plugin:opener|open_url", "webcal://example.com/cal.ics", true, true},
      {"agenda", "plugin:opener|open_url", "webcal://example.com/cal.ics", true, false},
      {"main", "plugin:opener|open_url", "mailto:ana@example.com", true, true},
      {"agenda", "plugin:opener|open_url", "mailto:ana@example.com", true, true},
      {"widget-2", "plugin:opener|open_url", "https://meet.example.com/x", true, true},
      {"main", "plugin:opener|open_url", "x-apple.systempreferences:com.apple.preference", true, true},
      {"widget-2", "plugin:opener|open_url", "x-apple.systempreferences:com.apple.preference", true, false},
      {"main", "plugin:opener|open_url", "file:///etc/passwd", true, false},
      {"agenda", "plugin:opener|open_url", "file:///etc/passwd", true, false},
      {"widget-1", "plugin:opener|open_url", "javascript:alert(1)", true, false},
      // clipboard: reading text from the main window only
      {"main", "plugin:clipboard-manager|read_text", nullptr, true, false},
      {"agenda", "plugin:clipboard-manager|read_text", nullptr, false, false},
      {"widget-1", "plugin:clipboard-manager|read_text", nullptr, false, false},
      {"main", "plugin:clipboard-manager|write_text", nullptr, false, false},
      {"main", "plugin:clipboard-manager|read_image", nullptr, false, false},
      // never granted
      {"main", "plugin:window|create", nullptr, false, false},
      {"main", "plugin:webview|create_webview_window", nullptr, false, false},
      {"main", "plugin:single-instance|anything", nullptr, false, false},
      {"main", "plugin:deep-link|register", nullptr, false, false},
      {"main", "plugin:opener|open_path", nullptr, false, false},
      {"main", "plugin:global-shortcut|register", nullptr, false, false},
      {"main", "plugin:window|set_title ", nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.command + (c.url ? std::string(" ") + c.url : ""));
    auto admission = admit(c.command, c.window, true);
    EXPECT_EQ(admission.allowed, c.admitted);
    if (c.url) {
      EXPECT_EQ(url_in_scope(admission, c.url), c.url_allowed);
    }
  }
}

TEST(Grants, RefusesEveryCommandToForeignPages) {
  for (const auto& [command, entries] : resolved_grants()) {
    EXPECT_FALSE(admit(command, "main", false).allowed) << command;
    EXPECT_FALSE(admit(command, "agenda", false).allowed) << command;
  }
  EXPECT_TRUE(admit("plugin:window|set_title", "main", true).allowed);
}

TEST(Grants, OpenerScopesAreTheUnionWithoutRepeats) {
  auto main = admit("plugin:opener|open_url", "main", true).allowed_urls;
  std::sort(main.begin(), main.end());
  EXPECT_EQ(main, (std::vector<std::string>{"http://*", "https://*", "mailto:*", "tel:*", "webcal://*",
                                            "x-apple.systempreferences:*"}));
  EXPECT_EQ(admit("plugin:opener|open_url", "widget-4", true).allowed_urls.size(), 4u);
  EXPECT_TRUE(admit("plugin:window|set_title", "main", true).allowed_urls.empty());
}

TEST(Grants, GroupCountsMatchTheTable) {
  int all = 0, main_only = 0, popups_only = 0, other = 0;
  const std::vector<std::string> main = {"main"}, popups = {"agenda", "widget-*"};
  for (const auto& [command, entries] : resolved_grants()) {
    bool has_main = false, has_popups = false;
    for (const auto& entry : entries) {
      EXPECT_TRUE(entry.webviews.empty()) << command;
      if (entry.windows == main) {
        has_main = true;
      } else if (entry.windows == popups) {
        has_popups = true;
      } else {
        ADD_FAILURE() << command;
      }
    }
    if (has_main && has_popups)
      ++all;
    else if (has_main)
      ++main_only;
    else if (has_popups)
      ++popups_only;
    else
      ++other;
  }
  EXPECT_EQ(resolved_grants().size(), 129u);
  EXPECT_EQ(all, 94);
  EXPECT_EQ(main_only, 30);
  EXPECT_EQ(popups_only, 5);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(resolved_grants().at("plugin:opener|open_url").size(), 3u);
}

}  // namespace
}  // namespace tembrio
