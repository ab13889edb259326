/*
 * Decides whether a window may call a framework command, and which URL patterns go with the
 * permission. The command lists are expanded once into a map from full command name to grant
 * entries, and `admit` looks the command up there, matches the window label against the entries
 * and gathers their URL scopes. A command absent from the map is refused, so a new framework
 * command stays unreachable until a list names it. The map is built on first use from the
 * constants here, so the first call must come after they are constructed.
 */
#include "src/context/grants.hpp"

#include <algorithm>
#include <utility>

#include "fw/url_pattern.hpp"
#include "src/context/window_labels.hpp"

namespace tembrio {
namespace {

const std::vector<std::string> kMain = {std::string(kMainWindow)};
// The star lets one pattern cover the widget windows whatever their id, such as "widget-7".
const std::vector<std::string> kPopups = {std::string(kAgendaWindow), std::string(kWidgetWindowPrefix) + "*"};

// Plugin name → command names.
using CommandList = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Framework commands every window may call, by plugin.
const CommandList kAllWindows = {
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
      "supports_multiple_windows", "version", "framework_version"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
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
      "text"}},
    {"opener", {"reveal_item_in_dir"}},
    {"path",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"resources", {"close"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
      "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
      "set_visible"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window", {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
                "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
                "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
                "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
                "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
                "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
                "scale_factor",       "scene_identifier",   "theme",           "title"}},
};

// What only the main surface needs.
const CommandList kMainOnly = {
    {"autostart", {"disable", "enable", "is_enabled"}},
    {"clipboard-manager", {"read_text"}},
    {"deep-link", {"get_current"}},
    {"notification",
     {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active", "get_pending",
      "is_permission_granted", "list_channels", "notify", "permission_state", "register_action_types",
      "register_listener", "remove_active", "remove_listener", "request_permission", "show"}},
    {"process", {"exit", "restart"}},
    {"updater", {"check", "download", "download_and_install", "install"}},
    {"window", {"set_badge_count", "set_title"}},
};

// What a frameless pop-up needs to place, show, hide, focus and drag itself.
const CommandList kPopupsOnly = {
    {"window", {"hide", "set_focus", "set_position", "show", "start_dragging"}},
};

// Ties the scoped `open_url` entry in `build_table` to the patterns `command_scope` returns; the
// number has no other meaning here.
constexpr int kMainOpenerScope = 1;
const std::vector<std::string> kScope1 = {"webcal://*", "x-apple.systempreferences:*"};
// Present once from each window group that is granted the opener.
const std::vector<std::string> kOpenerGlobal = {"mailto:*", "tel:*", "http://*", "https://*",
                                                "mailto:*", "tel:*", "http://*", "https://*"};
// The scope functions return references, so "no patterns" needs an object that outlives the call.
const std::vector<std::string> kNone;

std::string full_name(const std::string& plugin, const std::string& command) {
  return "plugin:" + plugin + "|" + command;
}

// Appends rather than assigns, so a command granted to both window groups ends up with two
// entries: "plugin:event|listen" gets one for `kMain` and one for `kPopups`. "plugin:window|hide"
// comes from the pop-up list alone, so the main window is refused it.
void grant(GrantTable& table, const CommandList& list, const std::vector<std::string>& windows) {
  for (const auto& [plugin, commands] : list)
    for (const auto& command : commands)
      table[full_name(plugin, command)].push_back(GrantEntry{windows, {}, {}});
}

GrantTable build_table() {
  GrantTable table;
  grant(table, kAllWindows, kMain);
  grant(table, kAllWindows, kPopups);
  grant(table, kMainOnly, kMain);
  grant(table, kPopupsOnly, kPopups);
  table["plugin:opener|open_url"] = {GrantEntry{kMain, {}, {}}, GrantEntry{kMain, {}, kMainOpenerScope},
                                     GrantEntry{kPopups, {}, {}}};
  return table;
}

// Takes "opener" out of "plugin:opener|open_url". A name without the prefix or the bar gives an
// empty view, which `global_scope` answers with no patterns.
std::string_view plugin_of(std::string_view command) {
  constexpr std::string_view prefix = "plugin:";
  if (command.substr(0, prefix.size()) != prefix) return {};
  auto rest = command.substr(prefix.size());
  auto bar = rest.find('|');
  return bar == std::string_view::npos ? std::string_view{} : rest.substr(0, bar);
}

// Keeps the order of first appearance and also drops repeats within `from`, so the eight entries
// of `kOpenerGlobal` add four patterns to an empty list.
void add_unique(std::vector<std::string>& into, const std::vector<std::string>& from) {
  for (const auto& url : from)
    if (std::find(into.begin(), into.end(), url) == into.end()) into.push_back(url);
}

}  // namespace

const GrantTable& resolved_grants() {
  // Built on the first call and then shared; initialisation of a local static is thread-safe, and
  // the table is constant afterwards.
  static const GrantTable table = build_table();
  return table;
}

const std::vector<std::string>& command_scope(int scope) {
  return scope == kMainOpenerScope ? kScope1 : kNone;
}

const std::vector<std::string>& global_scope(std::string_view plugin) {
  return plugin == "opener" ? kOpenerGlobal : kNone;
}

fw::Admission admit(std::string_view command, std::string_view window, bool own_origin) {
  fw::Admission admission;
  // This early return and the next hand back the untouched admission, which stands for a refusal
  // with no URLs.
  if (!own_origin) return admission;
  const auto& table = resolved_grants();
  auto it = table.find(command);
  if (it == table.end()) return admission;
  // The loop goes on after a match because scopes add up: stopping at the main window's first
  // `open_url` entry would lose the patterns of its second.
  for (const auto& entry : it->second) {
    bool matches = std::any_of(entry.windows.begin(), entry.windows.end(),
                               [&](const std::string& p) { return fw::pattern_matches(p, window); });
    if (!matches) continue;
    admission.allowed = true;
    if (entry.scope) add_unique(admission.allowed_urls, command_scope(*entry.scope));
  }
  // The plugin's patterns join only once an entry has matched, so a refused call carries none. For
  // `open_url` the main window ends with six patterns, two from scope 1 and four global, while
  // "agenda" gets the four global ones. `reveal_item_in_dir` receives those four as well, since
  // they go by plugin and not by command.
  if (admission.allowed) add_unique(admission.allowed_urls, global_scope(plugin_of(command)));
  return admission;
}

fw::Acl grants_acl() {
  // Captures nothing, so the returned function can be kept for as long as the framework likes.
  return [](std::string_view command, std::string_view window, bool own_origin) {
    return admit(command, window, own_origin);
  };
}

}  // namespace tembrio
