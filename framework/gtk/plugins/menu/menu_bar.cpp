/*
 * Turns a menu tree into a GTK menu bar packed above a window's web view. The presenter finds the
 * window by label, puts its view into a vertical box, drops the previous bar and accelerator
 * group, then lets the builder walk the tree and create widgets recursively. State between calls
 * lives as object data on the box and the toplevel, so a later call can find what an earlier one
 * made. An activated entry goes back either to the menu plugin by id or, for system roles, to the
 * app's exit or the web view's editing commands.
 */
#include "plugins/menu/menu_bar.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "host_window.hpp"
#include "plugins/menu/menu_plugin.hpp"

namespace fw::plugins {
namespace {

using menu::Accelerator;
using menu::EntryKind;
using menu::MenuNode;
using menu::RoleAction;
using menu::SystemRole;

// The first two keys sit on the box: one marks it as ours, the other points at the current bar.
// The third sits on the toplevel and owns the accelerator group.
constexpr const char* kBoxKey = "fw-menu-box";
constexpr const char* kBarKey = "fw-menu-bar";
constexpr const char* kAccelsKey = "fw-menu-accels";

// What an activated entry needs; the window is found again by label, since it may be gone by then.
struct Activation {
  AppHandle* app;
  std::string window;
  std::string id;
  SystemRole role;
};

void free_activation(gpointer data, GClosure*) {
  delete static_cast<Activation*>(data);  // NOLINT(cppcoreguidelines-owning-memory)
}

// Null both when no window has the label and when the window is of another type, so callers test
// the result before use.
gtk::HostWindow* host_window(AppHandle& app, const std::string& label) {
  return dynamic_cast<gtk::HostWindow*>(app.get_window(label));
}

void on_item(GtkMenuItem*, gpointer data) {
  const auto* a = static_cast<Activation*>(data);
  menu::item_chosen(*a->app, a->window, a->id);
}

// Quit needs no window, so it is handled before the lookup. An editing command whose window has
// gone is dropped silently.
void on_role(GtkMenuItem*, gpointer data) {
  const auto* a = static_cast<Activation*>(data);
  if (menu::role_action(a->role) == RoleAction::Quit) {
    a->app->exit(0);
    return;
  }
  if (auto* window = host_window(*a->app, a->window))
    webkit_web_view_execute_editing_command(window->web_view(),
                                            std::string(menu::editing_command(a->role)).c_str());
}

// The flags are or-ed into one mask: ctrl with shift gives 4 | 1 = 5, and no flags give 0, a plain
// key.
GdkModifierType modifiers(const Accelerator& a) {
  int mods = 0;
  if (a.ctrl) mods |= GDK_CONTROL_MASK;
  if (a.alt) mods |= GDK_MOD1_MASK;
  if (a.shift) mods |= GDK_SHIFT_MASK;
  if (a.super) mods |= GDK_SUPER_MASK;
  return static_cast<GdkModifierType>(mods);
}

// The toolkit's own translation of a stock label ("_Copy"), without its mnemonic mark, so the edit
// entries read as the desktop's own do in the user's language.
std::string stock_label(const char* label) {
  // The underscore has to be in the lookup key, because the catalogue stores the labels with it,
  // and is stripped only from the result. "Cu_t" without a translation comes back unchanged and
  // ends as "Cut".
  std::string text = g_dpgettext2("gtk30", "Stock label", label);
  std::erase(text, '_');
  return text;
}

std::string role_label(SystemRole role) {
  switch (role) {
    case SystemRole::Undo:
      return stock_label("_Undo");
    case SystemRole::Redo:
      return stock_label("_Redo");
    case SystemRole::Cut:
      return stock_label("Cu_t");
    case SystemRole::Copy:
      return stock_label("_Copy");
    case SystemRole::Paste:
      return stock_label("_Paste");
    case SystemRole::SelectAll:
      return stock_label("Select _All");
    case SystemRole::Quit:
      return stock_label("_Quit");
    default:
      return {};
  }
}

// The signal closure owns the Activation and frees it through free_activation once the handler is
// gone, so destroying a bar also releases the data of its items.
void connect(GtkWidget* item, GCallback handler, Activation activation) {
  g_signal_connect_data(item, "activate", handler, new Activation(std::move(activation)),  // NOLINT
                        &free_activation, static_cast<GConnectFlags>(0));
}

class MenuBuilder {
 public:
  MenuBuilder(AppHandle& app, std::string window, GtkAccelGroup* accels)
      : app_(app), window_(std::move(window)), accels_(accels) {}

  // Null for an entry that shows nothing here.
  GtkWidget* build(const MenuNode& node) {
    const auto& entry = node.entry;
    switch (entry.kind) {
      case EntryKind::Submenu: {
        // Labels are plain text, never markup or mnemonics: a letter after "_" would take Alt+letter.
        GtkWidget* item = gtk_menu_item_new_with_label(entry.text.c_str());
        GtkWidget* submenu = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(submenu), accels_);
        // fill and build call each other, so submenus nest to whatever depth the tree has, all
        // sharing the window's one accelerator group.
        fill(GTK_MENU_SHELL(submenu), node);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
        return item;
      }
      case EntryKind::Item: {
        GtkWidget* item = gtk_menu_item_new_with_label(entry.text.c_str());
        if (entry.accelerator) {
          guint key = gdk_keyval_from_name(entry.accelerator->key.c_str());
          // An unknown key name yields VoidSymbol; the entry then has no shortcut but can still be
          // clicked. A valid key fires "activate", so a key press and a click both end in on_item.
          if (key != GDK_KEY_VoidSymbol)
            gtk_widget_add_accelerator(item, "activate", accels_, key, modifiers(*entry.accelerator),
                                       GTK_ACCEL_VISIBLE);
        }
        connect(item, G_CALLBACK(&on_item), Activation{&app_, window_, entry.id, entry.role});
        return item;
      }
      case EntryKind::System:
        return system_entry(entry.role);
      case EntryKind::Menu:
        return nullptr;
    }
    return nullptr;
  }

  void fill(GtkMenuShell* shell, const MenuNode& node) {
    // Entries keep the order of the tree, and those that build to null leave no gap.
    for (const auto& child : node.children)
      if (GtkWidget* widget = build(child)) gtk_menu_shell_append(shell, widget);
  }

 private:
  GtkWidget* system_entry(SystemRole role) {
    switch (menu::role_action(role)) {
      case RoleAction::Separator:
        return gtk_separator_menu_item_new();
      case RoleAction::Ignored:
        return nullptr;
      case RoleAction::Quit:
      case RoleAction::EditingCommand:
        break;
    }
    GtkWidget* item = gtk_menu_item_new_with_label(role_label(role).c_str());
    // The web view handles these keys itself; the menu only shows them.
    Accelerator hint = menu::role_hint(role);
    // The key is set on the label alone and not added to the accelerator group, so GTK doesn't act
    // on it. The cast relies on gtk_menu_item_new_with_label making its child an accel label.
    if (!hint.key.empty())
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item))),
                                gdk_keyval_from_name(hint.key.c_str()), modifiers(hint));
    connect(item, G_CALLBACK(&on_role), Activation{&app_, window_, {}, role});
    return item;
  }

  AppHandle& app_;
  std::string window_;
  GtkAccelGroup* accels_;
};

// The vertical box that holds the bar above the web view, made the first time a window gets a menu.
GtkWidget* menu_box(GtkWidget* top, GtkWidget* view) {
  GtkWidget* parent = gtk_widget_get_parent(view);
  // A marked parent means an earlier call did the move, which makes repeated calls harmless and
  // keeps a running page where it is.
  if (parent != nullptr && g_object_get_data(G_OBJECT(parent), kBoxKey) != nullptr) return parent;
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  g_object_set_data(G_OBJECT(box), kBoxKey, box);
  // Taking the view out of the window drops its keyboard focus; without it back, typing goes nowhere
  // until the user clicks the page.
  bool had_focus = gtk_window_get_focus(GTK_WINDOW(top)) == view;
  // Removing the view drops its container's reference, which may be the last one; this extra
  // reference keeps it alive until the box holds it. The removal also has to come before the box
  // is added, since a window takes a single child.
  g_object_ref(view);
  if (parent != nullptr) gtk_container_remove(GTK_CONTAINER(parent), view);
  gtk_box_pack_end(GTK_BOX(box), view, TRUE, TRUE, 0);
  g_object_unref(view);
  gtk_container_add(GTK_CONTAINER(top), box);
  gtk_widget_show(box);
  if (had_focus) gtk_widget_grab_focus(view);
  return box;
}

class GtkMenuPresenter final : public menu::MenuPresenter {
 public:
  Result<void> show_app_menu(AppHandle& app, const std::string& label, const MenuNode& node) override {
    gtk::HostWindow* window = host_window(app, label);
    if (window == nullptr) return Error{"window not found: " + label};
    GtkWidget* view = GTK_WIDGET(window->web_view());
    GtkWidget* top = gtk_widget_get_toplevel(view);
    if (!GTK_IS_WINDOW(top)) return Error{"window not found: " + label};

    GtkWidget* box = menu_box(top, view);
    // The bar pointer is borrowed from the box and is overwritten below before it is read again.
    if (auto* old = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(box), kBarKey)))
      gtk_widget_destroy(old);
    if (auto* old = static_cast<GtkAccelGroup*>(g_object_get_data(G_OBJECT(top), kAccelsKey)))
      gtk_window_remove_accel_group(GTK_WINDOW(top), old);

    GtkAccelGroup* accels = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(top), accels);
    // The toplevel takes over the reference from gtk_accel_group_new. Storing the new group also
    // releases the previous one kept under this key, so the old group is detached above, while its
    // pointer is still valid.
    g_object_set_data_full(G_OBJECT(top), kAccelsKey, accels, g_object_unref);

    GtkWidget* bar = gtk_menu_bar_new();
    MenuBuilder(app, label, accels).fill(GTK_MENU_SHELL(bar), node);
    gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(box), bar, 0);
    g_object_set_data(G_OBJECT(box), kBarKey, bar);
    gtk_widget_show_all(bar);
    return ok();
  }
};

}  // namespace

void make_room_for_menu_bar(gtk::HostWindow& window) {
  GtkWidget* view = GTK_WIDGET(window.web_view());
  GtkWidget* top = gtk_widget_get_toplevel(view);
  // Does nothing for a view that isn't in a window yet; show_app_menu then makes the box itself.
  if (GTK_IS_WINDOW(top)) menu_box(top, view);
}

std::unique_ptr<Plugin> menu_plugin() {
  return std::make_unique<menu::MenuPlugin>(std::make_unique<GtkMenuPresenter>());
}

}  // namespace fw::plugins
