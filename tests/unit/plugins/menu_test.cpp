/*
 * Covers the application menu from reading a command's arguments to showing the result. A page
 * creates entries with new, each answered by a handle, joins them with append and passes the top
 * handle to set_as_app_menu, where the plugin turns the handles into a tree of MenuNode for the
 * presenter. The tests follow these layers: parsing, then the model alone, then the commands
 * through a fake app with a presenter that records. Showing a menu also clears out the same
 * window's older entries, so handles do not stay valid for good.
 */
#include <gtest/gtest.h>

#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "plugins/menu/menu_plugin.hpp"

namespace fw::plugins::menu {
namespace {

struct Answer {
  bool ok = false;
  Json value;
};

// Sends one command as the given window and checks that the plugin took it. On a refusal ok is
// false and value holds the error text.
Answer call(Plugin& plugin, testing::FakeApp& app, const std::string& command, Json body,
            const std::string& window = "main") {
  auto answer = testing::call_plugin(plugin, app, window, command, std::move(body));
  EXPECT_TRUE(answer.taken);
  return {answer.ok, answer.value};
}

// Names are read without regard to case and come out in one spelling, so f12 gives F12 and
// PageDown gives Page_Down. A key used in typing needs Ctrl, Alt or Super beside it, while
// function keys and Escape may stand alone. Function keys run from F1 to F24 without a leading
// zero. The plus sign separates the parts, so that key is written Plus and Ctrl++ is refused.
TEST(MenuAccelerator, ReadsModifiersAndKeyAndRefusesKeysThatTypingNeeds) {
  struct Case {
    const char* text;
    std::optional<Accelerator> expected;
  };
  const Case cases[] = {
      {"CmdOrCtrl+R", Accelerator{.ctrl = true, .key = "r"}},
      {"CmdOrCtrl+K", Accelerator{.ctrl = true, .key = "k"}},
      {"F1", Accelerator{.key = "F1"}},
      {"f12", Accelerator{.key = "F12"}},
      {"Shift+Alt+K", Accelerator{.alt = true, .shift = true, .key = "k"}},
      {"commandorcontrol+shift+z", Accelerator{.ctrl = true, .shift = true, .key = "z"}},
      {"Ctrl+Plus", Accelerator{.ctrl = true, .key = "plus"}},
      {"Ctrl+,", Accelerator{.ctrl = true, .key = "comma"}},
      {"Alt+PageDown", Accelerator{.alt = true, .key = "Page_Down"}},
      {"Super+1", Accelerator{.super = true, .key = "1"}},
      {"Escape", Accelerator{.key = "Escape"}},
      // alone, or with only Shift, these would fire while the user types
      {"R", std::nullopt},
      {"Shift+R", std::nullopt},
      {"Delete", std::nullopt},
      {"Space", std::nullopt},
      {"", std::nullopt},
      {"Ctrl+", std::nullopt},
      {"Ctrl++", std::nullopt},
      {"Hyper+R", std::nullopt},
      {"Ctrl+Foo", std::nullopt},
      {"F0", std::nullopt},
      {"F25", std::nullopt},
      {"F01", std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = parse_accelerator(c.text);
    // An assertion and not an expectation, as the next check would otherwise ask a refused
    // accelerator for its value.
    ASSERT_EQ(parsed.ok(), c.expected.has_value()) << c.text;
    if (c.expected) {
      EXPECT_EQ(parsed.value(), *c.expected) << c.text;
    }
  }
  // The messages repeat the text as the page wrote it, with the capital letter, and not the
  // lower-case key it was read as.
  EXPECT_EQ(parse_accelerator("K").error().message, "accelerator `K` would take a key that typing needs");
  EXPECT_EQ(parse_accelerator("Ctrl+Foo").error().message, "unknown key `Foo` in accelerator `Ctrl+Foo`");
}

// Kinds and roles are matched exactly, so Menu and selectall are refused although accelerators
// ignore case. A null accelerator counts as none, while one of another type or one that does not
// parse refuses the entire entry.
TEST(MenuArguments, NewDescribesOneEntryOrSaysWhatIsWrong) {
  struct Case {
    const char* body;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {R"({"kind": "menu"})", nullptr},
      {R"({"kind": "submenu", "text": "Edit"})", nullptr},
      {R"({"kind": "item", "id": "reload", "text": "Reload window", "accelerator": "CmdOrCtrl+R"})", nullptr},
      {R"({"kind": "item", "id": "keyboard-shortcuts", "text": "Keyboard shortcuts", "accelerator": null})",
       nullptr},
      {R"({"kind": "system", "role": "selectAll"})", nullptr},
      {R"({"kind": "system", "role": "hideOthers"})", nullptr},
      {R"({})", "`kind` must be one of menu, submenu, item, system"},
      {R"({"kind": "Menu"})", "`kind` must be one of menu, submenu, item, system"},
      {R"({"kind": "submenu"})", "a submenu needs `text` as a string"},
      {R"({"kind": "item", "text": "x"})", "an item needs `id` (not empty) and `text` as strings"},
      {R"({"kind": "item", "id": "", "text": "x"})", "an item needs `id` (not empty) and `text` as strings"},
      {R"({"kind": "item", "id": "a", "text": "x", "accelerator": 5})", "`accelerator` must be a string"},
      {R"({"kind": "item", "id": "a", "text": "x", "accelerator": "R"})",
       "accelerator `R` would take a key that typing needs"},
      {R"({"kind": "system", "role": "selectall"})", "unknown system role `selectall`"},
      {R"({"kind": "system"})", "a system entry needs `role` as a string"},
      {R"([1])", "menu commands expect named arguments"},
  };
  for (const auto& c : cases) {
    auto spec = read_new_args(Json::parse(c.body));
    if (c.error == nullptr) {
      // The text after the check is evaluated only when it fails, so an accepted body is never
      // asked for its error.
      EXPECT_TRUE(spec.ok()) << c.body << ": " << spec.error().message;
    } else {
      ASSERT_FALSE(spec.ok()) << c.body;
      EXPECT_EQ(spec.error().message, c.error) << c.body;
    }
  }
  EXPECT_EQ(read_new_args(Bytes{1}).error().message, "menu commands expect named arguments, not bytes");
  // Handles start above zero, so 0 is refused while the arguments are read, before the model looks
  // anything up.
  EXPECT_EQ(read_append_args(Json::parse(R"({"menu": 0, "items": []})")).error().message,
            "`menu` must be a menu handle (a positive integer)");
  // One wrong element refuses the list as a whole; the valid 2 before it is not kept.
  EXPECT_EQ(read_append_args(Json::parse(R"({"menu": 1, "items": [2, "3"]})")).error().message,
            "`items` must be a list of entry handles");
}

TEST(MenuModel, RefusesUnknownHandlesWrongKindsRepeatsAndCyclesWithoutChangingAnything) {
  MenuModel model;
  // Entries go through the same argument reader as the real command and belong to the window main.
  // A body that does not parse has no value to give, so this takes valid ones only.
  auto add = [&](const char* body) {
    return model.add(read_new_args(Json::parse(body)).value(), "main").value();
  };
  Handle bar = add(R"({"kind": "menu"})");
  Handle edit = add(R"({"kind": "submenu", "text": "Edit"})");
  Handle inner = add(R"({"kind": "submenu", "text": "More"})");
  Handle copy = add(R"({"kind": "system", "role": "copy"})");
  Handle other_bar = add(R"({"kind": "menu"})");

  // Placed first because two cases below depend on it: inner already has a parent, and edit cannot
  // go into inner without closing a loop.
  ASSERT_TRUE(model.append(edit, {inner}).ok());
  struct Case {
    Handle menu;
    std::vector<Handle> items;
    std::string error;
  };
  // Each row breaks one rule. In the second, the valid copy comes before the unknown 99, so append
  // has to check the complete list before it places anything. The row with copy twice is refused
  // although copy has no parent yet, because the second mention would give it two places.
  const Case cases[] = {
      {99, {copy}, "unknown menu handle 99"},
      {edit, {copy, 99}, "unknown menu handle 99"},
      {copy, {edit}, "handle " + std::to_string(copy) + " is system entry, not a menu"},
      {edit,
       {other_bar},
       "handle " + std::to_string(other_bar) + " is a menu and cannot be placed inside another"},
      {edit, {copy, copy}, "entry " + std::to_string(copy) + " is already in a menu"},
      {bar, {inner}, "entry " + std::to_string(inner) + " is already in a menu"},
      {edit,
       {edit},
       "appending entry " + std::to_string(edit) + " to " + std::to_string(edit) + " makes a cycle"},
      {inner,
       {edit},
       "appending entry " + std::to_string(edit) + " to " + std::to_string(inner) + " makes a cycle"},
  };
  for (const auto& c : cases) {
    auto done = model.append(c.menu, c.items);
    ASSERT_FALSE(done.ok()) << c.error;
    EXPECT_EQ(done.error().message, c.error);
  }
  // None of the refused calls placed `copy` anywhere.
  ASSERT_TRUE(model.append(inner, {copy}).ok());
  // Edit goes into the bar after its own entries were added, and the tree still shows them: the
  // nesting is bar, edit, inner, copy.
  ASSERT_TRUE(model.append(bar, {edit}).ok());

  auto tree = model.tree(bar);
  ASSERT_TRUE(tree.ok());
  ASSERT_EQ(tree.value().children.size(), 1u);
  // Refers into tree, which has to outlive it.
  const MenuNode& edit_node = tree.value().children[0];
  EXPECT_EQ(edit_node.entry.text, "Edit");
  ASSERT_EQ(edit_node.children.size(), 1u);
  ASSERT_EQ(edit_node.children[0].children.size(), 1u);
  EXPECT_EQ(edit_node.children[0].children[0].entry.role, SystemRole::Copy);
  // A tree can start only at a menu, so a submenu is refused even though it has children.
  EXPECT_EQ(model.tree(edit).error().message, "handle " + std::to_string(edit) + " is submenu, not a menu");
}

// Stands in for the window's menu bar and keeps a copy of each menu together with the window it
// was meant for. With fail set it refuses before recording, so shown holds successful calls only.
class RecordingPresenter : public MenuPresenter {
 public:
  Result<void> show_app_menu(AppHandle&, const std::string& window, const MenuNode& menu) override {
    if (fail) return Error{"no room for a menu bar"};
    shown.emplace_back(window, menu);
    return ok();
  }
  std::vector<std::pair<std::string, MenuNode>> shown;
  bool fail = false;
};

// The application menu as the main window's page builds it, handle by handle.
Handle build_app_menu(MenuPlugin& plugin, testing::FakeApp& app) {
  // Each call creates one loose entry and returns its handle; nothing is connected until append.
  auto make = [&](Json body) { return call(plugin, app, "new", std::move(body)).value.get<Handle>(); };
  Handle bar = make({{"kind", "menu"}});
  Handle edit = make({{"kind", "submenu"}, {"text", "Edit"}});
  std::vector<Handle> edit_items;
  // The order of the roles is the order of the entries in the menu, as the list is appended in one
  // go.
  for (const char* role : {"undo", "redo", "separator", "cut", "copy", "paste", "selectAll"})
    edit_items.push_back(make({{"kind", "system"}, {"role", role}}));
  EXPECT_TRUE(call(plugin, app, "append", {{"menu", edit}, {"items", edit_items}}).ok);
  Handle help = make({{"kind", "submenu"}, {"text", "Help"}});
  Handle palette = make({{"kind", "item"},
                         {"id", "command-palette"},
                         {"text", "Command palette"},
                         {"accelerator", "CmdOrCtrl+K"}});
  EXPECT_TRUE(call(plugin, app, "append", {{"menu", help}, {"items", {palette}}}).ok);
  // Edit comes before Help, which is why the test below finds Help at index 1.
  EXPECT_TRUE(call(plugin, app, "append", {{"menu", bar}, {"items", {edit, help}}}).ok);
  return bar;
}

TEST(MenuPlugin, BuildsAndShowsTheCallersMenuAndForgetsEarlierBuildsOfThatPage) {
  testing::FakeApp app;
  auto presenter = std::make_unique<RecordingPresenter>();
  // Kept before the presenter moves into the plugin, which owns it from then on; the pointer is
  // good while plugin lives.
  RecordingPresenter* shown = presenter.get();
  MenuPlugin plugin(std::move(presenter));

  // Another window's entries are not touched when main sets its menu.
  ASSERT_TRUE(call(plugin, app, "new", {{"kind", "menu"}}, "widget-1").ok);
  // One build makes eleven entries: the bar, two submenus, seven edit roles and one item.
  Handle first = build_app_menu(plugin, app);
  ASSERT_TRUE(call(plugin, app, "set_as_app_menu", {{"menu", first}}).ok);
  ASSERT_EQ(shown->shown.size(), 1u);
  EXPECT_EQ(shown->shown[0].first, "main");
  // Refers into the recorded list, so it must not be used after another menu is shown, which may
  // move the list's elements.
  const MenuNode& help = shown->shown[0].second.children.at(1);
  EXPECT_EQ(help.children.at(0).entry.id, "command-palette");
  EXPECT_EQ(help.children.at(0).entry.accelerator, (Accelerator{.ctrl = true, .key = "k"}));
  // Counted after showing, with the widget-1 entry included, and used below as the size that a
  // reload must come back to.
  std::size_t one_build = plugin.model().size();

  // A reload builds the menu again: the first build's entries are gone, its handles unknown.
  Handle second = build_app_menu(plugin, app);
  ASSERT_TRUE(call(plugin, app, "set_as_app_menu", {{"menu", second}}).ok);
  // An equal size means that the first build's entries left as the second's came in, while the
  // entry of widget-1 stayed.
  EXPECT_EQ(plugin.model().size(), one_build);
  EXPECT_EQ(call(plugin, app, "set_as_app_menu", {{"menu", first}}).value,
            "unknown menu handle " + std::to_string(first));

  shown->fail = true;
  // The presenter's message reaches the page unchanged, and a failed showing leaves the model at
  // the same size.
  EXPECT_EQ(call(plugin, app, "set_as_app_menu", {{"menu", second}}).value, "no room for a menu bar");
  EXPECT_EQ(plugin.model().size(), one_build);
  shown->fail = false;

  // A reloaded page's predecessor can answer late, showing the menu it built: the next page's menu, still
  // being built, keeps its entries.
  Handle outgoing = build_app_menu(plugin, app);
  // Created after the outgoing menu was complete, so its handle is the newer one. Showing the
  // outgoing menu may clear what came before it but not this entry.
  Handle building = call(plugin, app, "new", {{"kind", "menu"}}).value.get<Handle>();
  ASSERT_TRUE(call(plugin, app, "set_as_app_menu", {{"menu", outgoing}}).ok);
  // Appending an empty list changes nothing and serves as a probe: it succeeds only while the
  // handle is still known.
  EXPECT_TRUE(call(plugin, app, "append", {{"menu", building}, {"items", Json::array()}}).ok);
  ASSERT_TRUE(call(plugin, app, "set_as_app_menu", {{"menu", building}}).ok);
  // Once the newer menu is shown, the outgoing one is an earlier build like any other and its
  // handle is forgotten.
  EXPECT_EQ(call(plugin, app, "set_as_app_menu", {{"menu", outgoing}}).value,
            "unknown menu handle " + std::to_string(outgoing));
}

TEST(MenuPlugin, ChosenItemsReachTheWindowThatShowsTheMenuAndOtherCommandsAreNotSupported) {
  testing::FakeApp app;
  // Called directly, without a plugin or a shown menu: the function needs only the app, the window
  // and the item's id.
  item_chosen(app, "main", "command-palette");
  ASSERT_EQ(app.emitted.size(), 1u);
  EXPECT_EQ(app.emitted[0].target, "main");
  EXPECT_EQ(app.emitted[0].event, "menu://item-chosen");
  // The page gets the id it gave the item in new and not the handle, so it needs no table of
  // handles to act on a choice.
  EXPECT_EQ(app.emitted[0].payload, (Json{{"id", "command-palette"}}));

  MenuPlugin plugin(std::make_unique<RecordingPresenter>());
  auto answer = call(plugin, app, "popup", Json::object());
  EXPECT_FALSE(answer.ok);
  // A command the plugin does not have is still taken, and is answered with an error that names
  // the plugin and the command.
  EXPECT_EQ(answer.value, "plugin:menu|popup is not supported by this host");
}

// The two functions have to agree: a role that runs an editing command has a name for it, and the
// other roles give an empty one. Hide, HideOthers and ShowAll are ignored here, though new accepts
// a role such as hideOthers, so a page can build the same menu on each desktop.
TEST(MenuRoles, EditRolesRunTheWebViewsCommandsAndOtherDesktopsRolesShowNothing) {
  struct Case {
    SystemRole role;
    RoleAction action;
    std::string_view command;
  };
  for (auto [role, action, command] : {
           Case{SystemRole::Undo, RoleAction::EditingCommand, "Undo"},
           Case{SystemRole::Redo, RoleAction::EditingCommand, "Redo"},
           Case{SystemRole::Cut, RoleAction::EditingCommand, "Cut"},
           Case{SystemRole::Copy, RoleAction::EditingCommand, "Copy"},
           Case{SystemRole::Paste, RoleAction::EditingCommand, "Paste"},
           Case{SystemRole::SelectAll, RoleAction::EditingCommand, "SelectAll"},
           Case{SystemRole::Separator, RoleAction::Separator, ""},
           Case{SystemRole::Quit, RoleAction::Quit, ""},
           Case{SystemRole::Hide, RoleAction::Ignored, ""},
           Case{SystemRole::HideOthers, RoleAction::Ignored, ""},
           Case{SystemRole::ShowAll, RoleAction::Ignored, ""},
       }) {
    EXPECT_EQ(role_action(role), action);
    EXPECT_EQ(editing_command(role), command);
  }
}

}  // namespace
}  // namespace fw::plugins::menu
