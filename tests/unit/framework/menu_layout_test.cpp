/*
 * Turns a tray menu into the numbered nodes and properties that a menu host asks for. The sample
 * menu has an enabled entry, a separator and a disabled entry, and the tests query it by id, by
 * depth and by property name.
 */
#include "tray/menu_layout.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using fw::tray::MenuLayoutNode;
using fw::tray::MenuProperties;

// A null pointer in the list is a separator. It takes up a place and an id like the other entries.
fw::TrayMenu sample_menu() {
  return {std::make_shared<fw::MenuItem>("open", "Open_now", true), nullptr,
          std::make_shared<fw::MenuItem>("quit", "Quit", false)};
}

TEST(MenuLayout, IdsNameTheRootAndEachEntryAndNothingElse) {
  // The root has id 0, so an entry's id is its index plus one: with three entries the ids 1 to 3
  // are valid and 4 is not.
  EXPECT_EQ(fw::tray::menu_entry_id(0), 1);
  EXPECT_EQ(fw::tray::menu_entry_index(1, 3), 0u);
  EXPECT_EQ(fw::tray::menu_entry_index(3, 3), 2u);
  for (int id : {0, 4, -1}) EXPECT_EQ(fw::tray::menu_entry_index(id, 3), std::nullopt) << id;
  for (int id : {0, 1, 3}) EXPECT_TRUE(fw::tray::is_menu_id(id, 3)) << id;
  for (int id : {-1, 4}) EXPECT_FALSE(fw::tray::is_menu_id(id, 3)) << id;
  EXPECT_TRUE(fw::tray::is_menu_id(0, 0));
}

TEST(MenuLayout, EntryPropertiesComeInOrderAndOnlyThoseAskedFor) {
  const auto menu = sample_menu();
  // An empty list of names asks for all properties. The underscore is doubled because a single one
  // in a menu label marks the access key.
  EXPECT_EQ(fw::tray::menu_entry_properties(menu[0].get(), {}),
            (MenuProperties{{"label", std::string("Open__now")}, {"enabled", true}, {"visible", true}}));
  EXPECT_EQ(fw::tray::menu_entry_properties(nullptr, {}),
            (MenuProperties{{"type", std::string("separator")}, {"visible", true}}));
  // A name the entry has no value for is skipped without an error.
  EXPECT_EQ(fw::tray::menu_entry_properties(menu[2].get(), {"enabled", "icon-name"}),
            (MenuProperties{{"enabled", false}}));
  EXPECT_EQ(fw::tray::menu_entry_properties(nullptr, {"label"}), MenuProperties{});
}

TEST(MenuLayout, TheRootHoldsEveryEntryUnlessTheDepthIsZeroAndAnEntryStandsAlone) {
  const auto menu = sample_menu();
  const MenuProperties root_props{{"children-display", std::string("submenu")}};
  const MenuLayoutNode full = fw::tray::menu_layout(menu, 0, -1, {"label"});
  EXPECT_EQ(full.id, 0);
  EXPECT_EQ(full.properties, root_props);  // the root's own property is never filtered
  ASSERT_EQ(full.children.size(), 3u);
  EXPECT_EQ(full.children[0], (MenuLayoutNode{1, {{"label", std::string("Open__now")}}, {}}));
  // The separator has no label, so the filter leaves it empty, but its node stays and the next
  // entry keeps id 3.
  EXPECT_EQ(full.children[1], (MenuLayoutNode{2, {}, {}}));
  EXPECT_EQ(full.children[2].id, 3);

  EXPECT_EQ(fw::tray::menu_layout(menu, 0, 0, {}), (MenuLayoutNode{0, root_props, {}}));
  EXPECT_EQ(fw::tray::menu_layout(menu, 3, -1, {"visible"}), (MenuLayoutNode{3, {{"visible", true}}, {}}));
}

}  // namespace
