#pragma once
// The tray's GTK menu: shown by the XEmbed icon and when a desktop asks the item for its context menu.
#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "fw/tray.hpp"

namespace fw::gtk {

class MenuWidget {
 public:
  // `choose` gets the index of an activated entry; the menu outlives the widget.
  MenuWidget(const TrayMenu& menu, std::function<void(std::size_t)> choose);
  ~MenuWidget();
  MenuWidget(const MenuWidget&) = delete;
  MenuWidget& operator=(const MenuWidget&) = delete;

  void popup();
  // Shows the entry's current text and enabled flag.
  void item_changed(std::size_t index);

 private:
  static void on_activate(GtkMenuItem* widget, gpointer self);

  const TrayMenu& menu_;
  std::function<void(std::size_t)> choose_;
  GtkWidget* widget_ = nullptr;
  std::vector<GtkWidget*> entries_;  // one per menu entry
};

}  // namespace fw::gtk
