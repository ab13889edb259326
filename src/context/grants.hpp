#pragma once
// Which window may call which framework command: the resolved grant table, fixed at build time, and the
// admission check the bridge runs for every "plugin:<plugin>|<command>" call.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/context.hpp"

namespace tembrio {

struct GrantEntry {
  // Window-label patterns, matched by fw::pattern_matches.
  std::vector<std::string> windows;
  // Web-view label patterns: always empty, admission is by window label only.
  std::vector<std::string> webviews;
  // Number of a command scope (see `command_scope`), when the entry has one.
  std::optional<int> scope;
};

// Command name → its grant entries, one per window group that is granted it.
using GrantTable = std::map<std::string, std::vector<GrantEntry>, std::less<>>;

const GrantTable& resolved_grants();

// URL patterns of a command scope, empty for an unknown number.
const std::vector<std::string>& command_scope(int scope);
// URL patterns of a plugin's global scope ("opener"), empty for a plugin without one.
const std::vector<std::string>& global_scope(std::string_view plugin);

// The grants' verdict for one call. Allowed only for our own pages, a granted command and a window that
// one of its entries names; allowed_urls is the union of the matching entries' command scopes and the
// plugin's global scope, without repeats.
fw::Admission admit(std::string_view command, std::string_view window, bool own_origin);

// `admit` in the form the framework's bridge takes.
fw::Acl grants_acl();

}  // namespace tembrio
