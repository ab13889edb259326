#pragma once
// The tray menu as a desktop reads it over the bus, without the bus: entry ids, each entry's properties
// and the layout tree asked for. The backend only turns these into bus values.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fw/tray.hpp"

namespace fw::tray {

// Id 0 is the root; entry i of the menu has id i + 1.
inline constexpr int kMenuRootId = 0;
int menu_entry_id(std::size_t index);
// The entry an id names; none for the root and for ids outside the menu.
std::optional<std::size_t> menu_entry_index(int id, std::size_t entries);
// The root or one of the entries.
bool is_menu_id(int id, std::size_t entries);

struct MenuProperty {
  std::string name;
  std::variant<std::string, bool> value;
  bool operator==(const MenuProperty&) const = default;
};
using MenuProperties = std::vector<MenuProperty>;

// The property names a desktop asked for; empty asks for every one.
using PropertyFilter = std::vector<std::string>;

// An entry's properties in the order they are sent: a separator's "type", an item's "label" (shown as
// written) and "enabled", and "visible" for both. A null item is a separator.
MenuProperties menu_entry_properties(const MenuItem* item, const PropertyFilter& wanted);

struct MenuLayoutNode {
  int id = kMenuRootId;
  MenuProperties properties;
  std::vector<MenuLayoutNode> children;
  bool operator==(const MenuLayoutNode&) const = default;
};

// The layout under a known id: an entry alone, whatever the depth; the root with its "children-display"
// and, unless the depth is 0, every entry. The menu is flat, so no entry has children.
MenuLayoutNode menu_layout(const TrayMenu& menu, int id, int depth, const PropertyFilter& wanted);

}  // namespace fw::tray
