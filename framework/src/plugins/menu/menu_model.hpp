#pragma once
// Menus as pages build them: entries made one by one, each named by a handle, then put together with
// append. The model checks every request (unknown handles, wrong kinds, cycles) and hands a finished menu
// to the toolkit as a plain tree. Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fw/invoke.hpp"
#include "fw/result.hpp"
#include "plugins/menu/accelerator.hpp"

namespace fw::plugins::menu {

using Handle = std::uint32_t;

enum class EntryKind { Menu, Submenu, Item, System };

enum class SystemRole { Undo, Redo, Cut, Copy, Paste, SelectAll, Separator, Hide, HideOthers, ShowAll, Quit };

// What a system entry does here.
enum class RoleAction { EditingCommand, Separator, Quit, Ignored };
RoleAction role_action(SystemRole role);
// The web view's editing command of an EditingCommand role ("Undo", "SelectAll"); empty for the others.
std::string_view editing_command(SystemRole role);
// The key the web view already gives an editing role, shown beside it but never bound (binding it would
// take it from text fields). Empty key for roles without one.
Accelerator role_hint(SystemRole role);

// A new entry as "new" describes it.
struct EntrySpec {
  EntryKind kind = EntryKind::Item;
  std::string text;                         // submenu and item
  std::string id;                           // item: what the page is told when it is chosen
  std::optional<Accelerator> accelerator;   // item
  SystemRole role = SystemRole::Separator;  // system
};

// The arguments of the three menu commands, read from the call's body.
Result<EntrySpec> read_new_args(const InvokeBody& body);
struct AppendArgs {
  Handle menu = 0;
  std::vector<Handle> items;
};
Result<AppendArgs> read_append_args(const InvokeBody& body);
Result<Handle> read_menu_arg(const InvokeBody& body);

// A menu as the toolkit shows it.
struct MenuNode {
  EntrySpec entry;
  std::vector<MenuNode> children;
};

class MenuModel {
 public:
  // A page that loops on "new" cannot grow the host without bound.
  static constexpr std::size_t kMaxEntries = 10000;

  // `owner` is the label of the window whose page made the entry.
  Result<Handle> add(EntrySpec spec, const std::string& owner);
  // Appends in order; every item is checked before any is added, so a refused call changes nothing. An
  // entry lives in one menu only.
  Result<void> append(Handle menu, const std::vector<Handle>& items);
  // The finished tree under `menu`, which must be a menu (not a submenu).
  Result<MenuNode> tree(Handle menu) const;
  // Forgets what `owner` made before `keep` that is not part of it: a page that builds its menu again
  // (after a reload) leaves nothing behind. What it made after `keep` is another build's.
  void release_except(const std::string& owner, Handle keep);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    EntrySpec spec;
    std::string owner;
    std::optional<Handle> parent;
    std::vector<Handle> children;
  };
  MenuNode build(Handle handle) const;
  void collect(Handle handle, std::vector<Handle>& out) const;

  std::map<Handle, Entry> entries_;
  Handle next_ = 1;
};

}  // namespace fw::plugins::menu
