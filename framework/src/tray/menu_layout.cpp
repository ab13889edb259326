/*
 * Turns a tray menu into plain ids, properties and a one-level tree. menu_layout first asks
 * menu_entry_index whether the id names an entry; if not, it builds the root and fills it through
 * menu_entry_id and menu_entry_properties.
 */
#include "tray/menu_layout.hpp"

#include <algorithm>

#include "tray/tray_protocol.hpp"

namespace fw::tray {

namespace {

bool is_wanted(const PropertyFilter& wanted, std::string_view name) {
  return wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end();
}

}  // namespace

int menu_entry_id(std::size_t index) { return static_cast<int>(index) + 1; }

std::optional<std::size_t> menu_entry_index(int id, std::size_t entries) {
  // The root's 0 must be turned away here, since 0 - 1 cast to std::size_t would be a huge index.
  // With 3 entries, ids 1 to 3 give 0 to 2 and id 4 gives none.
  if (id < 1 || static_cast<std::size_t>(id) > entries) return std::nullopt;
  return static_cast<std::size_t>(id - 1);
}

bool is_menu_id(int id, std::size_t entries) { return id == kMenuRootId || menu_entry_index(id, entries); }

MenuProperties menu_entry_properties(const MenuItem* item, const PropertyFilter& wanted) {
  MenuProperties props;
  auto add = [&](const char* name, std::variant<std::string, bool> value) {
    if (is_wanted(wanted, name)) props.push_back({name, std::move(value)});
  };
  if (item == nullptr) {
    add("type", std::string("separator"));
  } else {
    add("label", plain_menu_label(item->text()));
    add("enabled", item->enabled());
  }
  add("visible", true);
  return props;
}

MenuLayoutNode menu_layout(const TrayMenu& menu, int id, int depth, const PropertyFilter& wanted) {
  if (auto index = menu_entry_index(id, menu.size()))
    return {id, menu_entry_properties(menu[*index].get(), wanted), {}};
  MenuLayoutNode root{kMenuRootId, {{"children-display", std::string("submenu")}}, {}};
  // A negative depth also lists the entries, as only 0 means the root alone.
  if (depth != 0)
    for (std::size_t i = 0; i < menu.size(); ++i)
      root.children.push_back({menu_entry_id(i), menu_entry_properties(menu[i].get(), wanted), {}});
  return root;
}

}  // namespace fw::tray
