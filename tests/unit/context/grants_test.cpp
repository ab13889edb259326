/*
 * Checks which window may call which plugin command, and which addresses the opener may be given.
 * The tests call admit() with a command, a window label and a flag that is false for foreign
 * pages, then read the returned admission: its allowed flag and its list of address patterns. A
 * table of hand-picked calls covers label patterns and near misses, while the other tests walk
 * resolved_grants() itself, so that each command in it is refused to foreign pages and belongs to
 * exactly the expected window group. The tests share no changing state and can run in any order.
 */
#include "src/context/grants.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

#include "fw/url_pattern.hpp"

namespace tembrio {
namespace {

// One call and its expected outcome. Being admitted and having the address in scope are separate
// answers: a pop-up may call open_url, yet a webcal address stays outside its scope.
struct Case {
  const char* window;
  const char* command;
  const char* url;  // for the opener: the address the page asks to open; null when not an opener call
  bool admitted;
  // Read only when url is set; in the rows without an address the false is a filler and nothing is
  // compared with it.
  bool url_allowed;
};

// An address is in scope as soon as one pattern matches it. With an empty pattern list the answer
// is false, so an admission without a scope opens nothing.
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
    // All rows fail on the same source lines, so the trace names the row. The window is turned
    // into a std::string first because two character pointers cannot be added with +.
    SCOPED_TRACE(std::string(c.window) + " " + c.command + (c.url ? std::string(" ") + c.url : ""));
    // The command comes before the window, the reverse of the order in Case. Both are text, so
    // swapping them would still compile.
    auto admission = admit(c.command, c.window, true);
    EXPECT_EQ(admission.allowed, c.admitted);
    if (c.url) {
      EXPECT_EQ(url_in_scope(admission, c.url), c.url_allowed);
    }
  }
}

TEST(Grants, RefusesEveryCommandToForeignPages) {
  // Walking the resolved table instead of a fixed list means that a command granted later is
  // covered here without a change to the test.
  for (const auto& [command, entries] : resolved_grants()) {
    EXPECT_FALSE(admit(command, "main", false).allowed) << command;
    EXPECT_FALSE(admit(command, "agenda", false).allowed) << command;
  }
  // The counter-check: with the flag set to true a main window command is admitted, so the
  // refusals above cannot come from admit() refusing everything.
  EXPECT_TRUE(admit("plugin:window|set_title", "main", true).allowed);
}

TEST(Grants, OpenerScopesAreTheUnionWithoutRepeats) {
  // The list is copied out of the temporary admission, so it can be sorted here without touching
  // the grants.
  auto main = admit("plugin:opener|open_url", "main", true).allowed_urls;
  // Sorting makes the comparison independent of the order in which the scopes were joined. A
  // repeated pattern would survive the sort and make the list longer than the expected six.
  std::sort(main.begin(), main.end());
  EXPECT_EQ(main, (std::vector<std::string>{"http://*", "https://*", "mailto:*", "tel:*", "webcal://*",
                                            "x-apple.systempreferences:*"}));
  // Four fits the six patterns above less webcal and x-apple.systempreferences, which the table in
  // the first test expects to be refused to pop-ups.
  EXPECT_EQ(admit("plugin:opener|open_url", "widget-4", true).allowed_urls.size(), 4u);
  EXPECT_TRUE(admit("plugin:window|set_title", "main", true).allowed_urls.empty());
}

// "plugin:<plugin>|<command>" for each command, for writing the expected table compactly.
void add(std::set<std::string>& into, const std::string& plugin,
         std::initializer_list<const char*> commands) {
  // For example, plugin "window" and command "hide" give "plugin:window|hide". A name listed twice
  // is swallowed by the set and shows up only in the size checks below.
  for (const char* command : commands) into.insert("plugin:" + plugin + "|" + command);
}

// Every command of each window group by name, so that a command moved to another group, renamed or lost
// fails here even when the counts still agree.
TEST(Grants, EachWindowGroupHoldsExactlyItsCommands) {
  // The first set holds what both groups may call, the other two what just one group may call. A
  // command belongs in exactly one of them, even when its plugin appears in several, as "window"
  // does.
  std::set<std::string> all, main_only, popups_only;
  add(all, "app",
      {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
       "supports_multiple_windows", "version", "framework_version"});
  add(all, "event", {"emit", "emit_to", "listen", "unlisten"});
  add(all, "image", {"from_bytes", "from_path", "new", "rgba", "size"});
  add(all, "menu",
      {"append",
       "create_default",
       "get",
       "insert",
       "is_checked",
       "is_enabled",
       "items",
       "new",
       "popup",
       "prepend",
       "remove",
       "remove_at",
       "set_accelerator",
       "set_as_app_menu",
       "set_as_help_menu_for_nsapp",
       "set_as_window_menu",
       "set_as_windows_menu_for_nsapp",
       "set_checked",
       "set_enabled",
       "set_icon",
       "set_text",
       "text"});
  add(all, "opener", {"reveal_item_in_dir", "open_url"});
  add(all, "path",
      {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"});
  add(all, "resources", {"close"});
  add(all, "tray",
      {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
       "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
       "set_visible"});
  add(all, "webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"});
  add(all, "window",
      {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
       "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
       "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
       "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
       "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
       "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
       "scale_factor",       "scene_identifier",   "theme",           "title"});
  add(main_only, "autostart", {"disable", "enable", "is_enabled"});
  add(main_only, "clipboard-manager", {"read_text"});
  add(main_only, "deep-link", {"get_current"});
  add(main_only, "notification",
      {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active",
       "get_pending", "is_permission_granted", "list_channels", "notify", "permission_state",
       "register_action_types", "register_listener", "remove_active", "remove_listener", "request_permission",
       "show"});
  add(main_only, "process", {"exit", "restart"});
  add(main_only, "updater", {"check", "download", "download_and_install", "install"});
  add(main_only, "window", {"set_badge_count", "set_title"});
  add(popups_only, "window", {"hide", "set_focus", "set_position", "show", "start_dragging"});
  // These sizes guard the expected table itself against a name dropped or doubled while editing: 8
  // + 4 + 5 + 22 + 2 + 8 + 1 + 12 + 4 + 28 = 94. They are asserted first because the comparisons
  // further down mean little if the table is wrong.
  ASSERT_EQ(all.size(), 94u);
  ASSERT_EQ(main_only.size(), 30u);
  ASSERT_EQ(popups_only.size(), 5u);

  std::set<std::string> got_all, got_main, got_popups;
  // Entries are compared with these lists as a whole, so a different order or an additional label
  // counts as another group.
  const std::vector<std::string> main = {"main"}, popups = {"agenda", "widget-*"};
  for (const auto& [command, entries] : resolved_grants()) {
    // Both flags together put the command into got_all and main alone into got_main. Anything else
    // falls into got_popups, including a command with no entries, which then fails the comparison
    // with popups_only unless it is listed there.
    bool has_main = false, has_popups = false;
    for (const auto& entry : entries) {
      // Grants are expected to go by window label alone, so an entry that names webviews fails
      // even if its windows are right.
      EXPECT_TRUE(entry.webviews.empty()) << command;
      if (entry.windows == main)
        has_main = true;
      else if (entry.windows == popups)
        has_popups = true;
      else
        ADD_FAILURE() << command << " is granted to another group";
    }
    (has_main && has_popups ? got_all : has_main ? got_main : got_popups).insert(command);
  }
  EXPECT_EQ(got_all, all);
  EXPECT_EQ(got_main, main_only);
  EXPECT_EQ(got_popups, popups_only);
  // 94 + 30 + 5 = 129, which holds only while the three groups share no command.
  EXPECT_EQ(resolved_grants().size(), 129u);
  // There are more entries than groups here, so at least one group gets its addresses from several
  // entries. That is why the scopes have to be joined without repeats.
  EXPECT_EQ(resolved_grants().at("plugin:opener|open_url").size(), 3u);
}

}  // namespace
}  // namespace tembrio
