/*
 * Builds a GTK menu whose entries run parallel to the tray's menu, so one index names the same
 * entry in both.
 */
#include "tray/menu_widget.hpp"

namespace fw::gtk {

MenuWidget::MenuWidget(const TrayMenu& menu, std::function<void(std::size_t)> choose)
    : menu_(menu), choose_(std::move(choose)) {
  widget_ = gtk_menu_new();
  // Turns the floating reference into one this object owns, which the destructor gives back.
  g_object_ref_sink(widget_);
  for (std::size_t i = 0; i < menu_.size(); ++i) {
    const auto& item = menu_[i];
    GtkWidget* entry =
        item ? gtk_menu_item_new_with_label(item->text().c_str()) : gtk_separator_menu_item_new();
    if (item) {
      gtk_widget_set_sensitive(entry, item->enabled());
      // In a menu of Open, separator, Quit, Quit carries 2. Index 0 is stored as a null pointer
      // and still reads back as 0.
      g_object_set_data(G_OBJECT(entry), "fw-index", GSIZE_TO_POINTER(i));
      g_signal_connect(entry, "activate", G_CALLBACK(&MenuWidget::on_activate), this);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(widget_), entry);
    gtk_widget_show(entry);
    // Separators are stored too, or later indexes would shift.
    entries_.push_back(entry);
  }
}

MenuWidget::~MenuWidget() {
  gtk_widget_destroy(widget_);
  g_object_unref(widget_);  // the reference taken at construction
}

void MenuWidget::popup() { gtk_menu_popup_at_pointer(GTK_MENU(widget_), nullptr); }

// The index must name an item, not a separator, because the item is dereferenced unchecked.
void MenuWidget::item_changed(std::size_t index) {
  const auto& item = menu_[index];
  gtk_menu_item_set_label(GTK_MENU_ITEM(entries_[index]), item->text().c_str());
  gtk_widget_set_sensitive(entries_[index], item->enabled());
}

void MenuWidget::on_activate(GtkMenuItem* widget, gpointer self) {
  static_cast<MenuWidget*>(self)->choose_(GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(widget), "fw-index")));
}

}  // namespace fw::gtk
