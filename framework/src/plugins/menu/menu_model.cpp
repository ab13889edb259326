/*
 * Checks the arguments of menu commands and keeps the menu entries they create, linked by number
 * into trees. The read functions turn a request body into typed values before MenuModel is
 * touched. add stores an entry with no parent, append links entries under a menu, and tree copies
 * out the nested shape. release_except drops an owner's older entries and mends the links left
 * behind. Each entry has at most one parent and there are no cycles, which the recursive walks
 * rely on to end.
 */
#include "plugins/menu/menu_model.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <utility>

namespace fw::plugins::menu {
namespace {

// The names are compared exactly, letter case included: "selectall" is an unknown role.
constexpr std::array<std::pair<std::string_view, SystemRole>, 11> kRoles = {{
    {"undo", SystemRole::Undo},
    {"redo", SystemRole::Redo},
    {"cut", SystemRole::Cut},
    {"copy", SystemRole::Copy},
    {"paste", SystemRole::Paste},
    {"selectAll", SystemRole::SelectAll},
    {"separator", SystemRole::Separator},
    {"hide", SystemRole::Hide},
    {"hideOthers", SystemRole::HideOthers},
    {"showAll", SystemRole::ShowAll},
    {"quit", SystemRole::Quit},
}};

const char* kind_name(EntryKind kind) {
  switch (kind) {
    case EntryKind::Menu:
      return "menu";
    case EntryKind::Submenu:
      return "submenu";
    case EntryKind::Item:
      return "item";
    case EntryKind::System:
      return "system entry";
  }
  return "entry";
}

// The pointer returned leads into the body, so the body must outlive its use.
Result<const Json*> named_arguments(const InvokeBody& body) {
  const Json* args = std::get_if<Json>(&body);
  if (args == nullptr) return Error{"menu commands expect named arguments, not bytes"};
  if (!args->is_object()) return Error{"menu commands expect named arguments"};
  return args;
}

std::optional<Handle> as_handle(const Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  // The range is checked in the wide type before the cast, so a number too large for Handle is
  // refused and cannot wrap round to some other entry's handle. A fraction such as 1.5 has already
  // failed the integer test.
  auto number = value.get<long long>();
  if (number < 1 || number > std::numeric_limits<Handle>::max()) return std::nullopt;
  return static_cast<Handle>(number);
}

// A missing field and one of another type both give null, so callers report them with the same
// message.
const std::string* string_field(const Json& args, const char* key) {
  auto it = args.find(key);
  return it != args.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

RoleAction role_action(SystemRole role) {
  switch (role) {
    case SystemRole::Separator:
      return RoleAction::Separator;
    case SystemRole::Quit:
      return RoleAction::Quit;
    // Hiding the application and its siblings is a notion of another desktop; nothing to show here.
    case SystemRole::Hide:
    case SystemRole::HideOthers:
    case SystemRole::ShowAll:
      return RoleAction::Ignored;
    // Covers the six editing roles. A role added to the enum lands here as well unless it gets a
    // case of its own, and editing_command would then return an empty name for it.
    default:
      return RoleAction::EditingCommand;
  }
}

std::string_view editing_command(SystemRole role) {
  switch (role) {
    case SystemRole::Undo:
      return "Undo";
    case SystemRole::Redo:
      return "Redo";
    case SystemRole::Cut:
      return "Cut";
    case SystemRole::Copy:
      return "Copy";
    case SystemRole::Paste:
      return "Paste";
    case SystemRole::SelectAll:
      return "SelectAll";
    default:
      return {};
  }
}

// Keys are in lower case, the form parse_accelerator produces for letters. Roles without a hint
// get an accelerator with an empty key.
Accelerator role_hint(SystemRole role) {
  switch (role) {
    case SystemRole::Undo:
      return {.ctrl = true, .key = "z"};
    case SystemRole::Redo:
      return {.ctrl = true, .shift = true, .key = "z"};
    case SystemRole::Cut:
      return {.ctrl = true, .key = "x"};
    case SystemRole::Copy:
      return {.ctrl = true, .key = "c"};
    case SystemRole::Paste:
      return {.ctrl = true, .key = "v"};
    case SystemRole::SelectAll:
      return {.ctrl = true, .key = "a"};
    default:
      return {};
  }
}

// Only the fields of the chosen kind are looked at; others are ignored. Texts may be empty, but an
// item's id may not.
Result<EntrySpec> read_new_args(const InvokeBody& body) {
  auto args = named_arguments(body);
  if (!args) return args.error();
  const Json& a = *args.value();
  const std::string* kind = string_field(a, "kind");
  EntrySpec spec;
  if (kind != nullptr && *kind == "menu") {
    spec.kind = EntryKind::Menu;
  } else if (kind != nullptr && *kind == "submenu") {
    const std::string* text = string_field(a, "text");
    if (text == nullptr) return Error{"a submenu needs `text` as a string"};
    spec.kind = EntryKind::Submenu;
    spec.text = *text;
  } else if (kind != nullptr && *kind == "item") {
    const std::string* id = string_field(a, "id");
    const std::string* text = string_field(a, "text");
    if (id == nullptr || id->empty() || text == nullptr)
      return Error{"an item needs `id` (not empty) and `text` as strings"};
    spec.kind = EntryKind::Item;
    spec.id = *id;
    spec.text = *text;
    // A null accelerator counts as none, so a page can send the field without a value.
    if (auto it = a.find("accelerator"); it != a.end() && !it->is_null()) {
      if (!it->is_string()) return Error{"`accelerator` must be a string"};
      auto accelerator = parse_accelerator(it->get<std::string>());
      if (!accelerator) return accelerator.error();
      spec.accelerator = std::move(accelerator.value());
    }
  } else if (kind != nullptr && *kind == "system") {
    const std::string* role = string_field(a, "role");
    if (role == nullptr) return Error{"a system entry needs `role` as a string"};
    auto found = std::find_if(kRoles.begin(), kRoles.end(), [&](const auto& r) { return r.first == *role; });
    if (found == kRoles.end()) return Error{"unknown system role `" + *role + "`"};
    spec.kind = EntryKind::System;
    spec.role = found->second;
  } else {
    return Error{"`kind` must be one of menu, submenu, item, system"};
  }
  return spec;
}

Result<AppendArgs> read_append_args(const InvokeBody& body) {
  auto menu = read_menu_arg(body);
  if (!menu) return menu.error();
  // Needs no null check: read_menu_arg has succeeded, so the body is known to hold a JSON object.
  const Json& a = *std::get_if<Json>(&body);
  auto items = a.find("items");
  if (items == a.end() || !items->is_array()) return Error{"`items` must be a list of entry handles"};
  AppendArgs out{menu.value(), {}};
  // One bad handle refuses the whole list. An empty list is fine, and repeated handles are left
  // for append to catch.
  for (const auto& item : *items) {
    auto handle = as_handle(item);
    if (!handle) return Error{"`items` must be a list of entry handles"};
    out.items.push_back(*handle);
  }
  return out;
}

Result<Handle> read_menu_arg(const InvokeBody& body) {
  auto args = named_arguments(body);
  if (!args) return args.error();
  auto menu = args.value()->find("menu");
  std::optional<Handle> handle;
  if (menu != args.value()->end()) handle = as_handle(*menu);
  if (!handle) return Error{"`menu` must be a menu handle (a positive integer)"};
  return *handle;
}

// Handles are given out in rising order and erasing does not lower the counter, so an old handle
// cannot come to mean a newer entry. release_except also relies on this order to tell older from
// newer. The entry limit is shared by all owners.
Result<Handle> MenuModel::add(EntrySpec spec, const std::string& owner) {
  if (entries_.size() >= kMaxEntries) return Error{"too many menu entries"};
  // Stops one short of the largest handle, so the increment below cannot overflow.
  if (next_ == std::numeric_limits<Handle>::max()) return Error{"no menu handles left"};
  Handle handle = next_++;
  entries_.emplace(handle, Entry{std::move(spec), owner, std::nullopt, {}});
  return handle;
}

Result<void> MenuModel::append(Handle menu, const std::vector<Handle>& items) {
  auto target = entries_.find(menu);
  if (target == entries_.end()) return Error{"unknown menu handle " + std::to_string(menu)};
  EntryKind kind = target->second.spec.kind;
  if (kind != EntryKind::Menu && kind != EntryKind::Submenu)
    return Error{"handle " + std::to_string(menu) + " is " + kind_name(kind) + ", not a menu"};

  // All items are checked before the second loop changes anything, so an error leaves the model as
  // it was. Parents are not yet set during the checks, which is why a handle listed twice needs
  // this set to be noticed.
  std::set<Handle> seen;
  for (Handle item : items) {
    auto entry = entries_.find(item);
    auto name = std::to_string(item);
    if (entry == entries_.end()) return Error{"unknown menu handle " + name};
    if (entry->second.spec.kind == EntryKind::Menu)
      return Error{"handle " + name + " is a menu and cannot be placed inside another"};
    if (entry->second.parent || !seen.insert(item).second)
      return Error{"entry " + name + " is already in a menu"};
    // A submenu placed inside itself or inside one of its own descendants would never end.
    for (std::optional<Handle> up = menu; up; up = entries_.at(*up).parent)
      if (*up == item)
        return Error{"appending entry " + name + " to " + std::to_string(menu) + " makes a cycle"};
  }
  for (Handle item : items) {
    entries_.at(item).parent = menu;
    target->second.children.push_back(item);
  }
  return ok();
}

Result<MenuNode> MenuModel::tree(Handle menu) const {
  auto it = entries_.find(menu);
  if (it == entries_.end()) return Error{"unknown menu handle " + std::to_string(menu)};
  // A submenu is refused as a starting point, though append accepts one as a target.
  if (it->second.spec.kind != EntryKind::Menu)
    return Error{"handle " + std::to_string(menu) + " is " + kind_name(it->second.spec.kind) +
                 ", not a menu"};
  return build(menu);
}

// at would throw on a missing child, so release_except must clear the child lists whenever it
// erases entries.
MenuNode MenuModel::build(Handle handle) const {
  const Entry& entry = entries_.at(handle);
  MenuNode node{entry.spec, {}};
  for (Handle child : entry.children) node.children.push_back(build(child));
  return node;
}

// Lists the entry itself, then everything below it.
void MenuModel::collect(Handle handle, std::vector<Handle>& out) const {
  out.push_back(handle);
  for (Handle child : entries_.at(handle).children) collect(child, out);
}

// Suppose one owner has entries 1, 2, 4, 5 and 7, keep is 5 and 4 is its child. Then 1 and 2 go, 4
// stays as part of the kept tree, and 7 stays because it is newer. If keep is unknown, nothing is
// collected and all of the owner's entries below that number go.
void MenuModel::release_except(const std::string& owner, Handle keep) {
  std::vector<Handle> kept;
  if (entries_.count(keep) != 0U) collect(keep, kept);
  std::set<Handle> keep_set(kept.begin(), kept.end());
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Entries made after `keep` belong to a build still going on: an outgoing page's late answer must not
    // take its successor's half-built menu away.
    if (it->second.owner == owner && it->first < keep && keep_set.count(it->first) == 0U) {
      // erase returns the next position; the erased iterator must not be advanced.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // What is left must not point at what is gone.
  for (auto& [handle, entry] : entries_) {
    // Entries of other owners are mended too. One that loses its parent counts as unplaced again,
    // so append will accept it; a stale parent would make the upward walk in append throw.
    if (entry.parent && entries_.count(*entry.parent) == 0U) entry.parent.reset();
    std::erase_if(entry.children, [&](Handle child) { return entries_.count(child) == 0U; });
  }
}

}  // namespace fw::plugins::menu
