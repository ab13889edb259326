/*
 * Shows one tray through two routes: an item on the session bus with an exported menu and, when no
 * watcher answers at start, an XEmbed icon beside it. The current image and tooltip sit in one
 * shared look, which is written first and announced afterwards, because the bus item reads it back
 * when a desktop asks. Clicks on either icon and choices in either menu end in the same program
 * callbacks. The parts hold callbacks and references into the tray, so the order of its members
 * and of its teardown matters.
 */
#include "tray/gtk_tray.hpp"

#include <gio/gio.h>

#include <cstdio>
#include <string>

#include "tray/dbus_menu_exporter.hpp"
#include "tray/menu_widget.hpp"
#include "tray/status_notifier_item.hpp"
#include "tray/xembed_icon.hpp"

namespace fw::gtk {

namespace {

// Registration and embedding finish on the main loop, after the constructor, so an immediate check
// would report trays that are still starting.
constexpr guint kReportDelaySeconds = 2;

// The session bus, held while the tray's objects are on it.
class SessionBus {
 public:
  // A failed connection leaves null, which the tray treats like a bus without a watcher.
  SessionBus() : bus_(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {}
  ~SessionBus() {
    if (bus_ != nullptr) g_object_unref(bus_);
  }
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;
  GDBusConnection* get() const { return bus_; }

 private:
  GDBusConnection* bus_;
};

// Ties the parts together: the menu items' changes reach the GTK menu and the exported one, clicks on
// either icon reach the program, and the XEmbed icon stands in only while no watcher took the item.
class GtkTray final : public Tray {
 public:
  GtkTray(AppHandle& app, TrayConfig config, TrayIdentity identity)
      : app_(app),
        config_(std::move(config)),
        look_{config_.icon, {}},
        title_(identity.title),
        menu_(config_.menu, [this](std::size_t index) { choose(index); }),
        exporter_(config_.menu, [this](std::size_t index) { choose(index); }),
        item_(std::move(identity), look_, config_.menu_on_left_click, clicks(), [this] {
          // Runs when a watcher accepts the item, perhaps long after start; there is nothing to
          // hide when a watcher was already running then.
          if (xembed_) xembed_->hide();
        }) {
    // Both menus know an entry by its position alone, so the observer captures the index.
    // Separators are empty entries and have nothing to observe.
    for (std::size_t i = 0; i < config_.menu.size(); ++i)
      if (const auto& entry = config_.menu[i])
        entry->observe([this, i](const MenuItem&) {
          menu_.item_changed(i);
          exporter_.item_changed(i);
          return ok();
        });
    // Each step needs the one before it: the menu is on the bus before the item that points
    // desktops to it, and a null bus stops the chain before any call uses it.
    const bool watcher_running = bus_.get() != nullptr && exporter_.export_on(bus_.get()) &&
                                 item_.export_on(bus_.get(), DbusMenuExporter::kPath) &&
                                 item_.watcher_running();
    if (!watcher_running)
      xembed_ = std::make_unique<XEmbedIcon>(title_, look_.icon, config_.menu_on_left_click, clicks());
    report_ = g_timeout_add_seconds(kReportDelaySeconds, &GtkTray::report_if_unseen, this);
  }

  ~GtkTray() override {
    // The observers capture this tray, so they come off before its members go.
    for (const auto& entry : config_.menu)
      if (entry) entry->observe(nullptr);
    if (report_ != 0) g_source_remove(report_);
  }
  GtkTray(const GtkTray&) = delete;
  GtkTray& operator=(const GtkTray&) = delete;

  const std::string& id() const override { return config_.id; }

  Result<void> set_icon(std::optional<Icon> icon) override {
    // Four bytes per pixel: a 16 by 16 image needs exactly 1024. A refused image leaves the
    // current one in place.
    if (icon && (icon->width <= 0 || icon->height <= 0 ||
                 icon->rgba.size() != static_cast<std::size_t>(icon->width) * icon->height * 4))
      return Error{"the tray image's pixels do not match its size"};
    look_.icon = std::move(icon);
    item_.icon_changed();
    if (xembed_) xembed_->set_image(look_.icon);
    return ok();
  }

  Result<void> set_tooltip(const std::string& text) override {
    look_.tooltip = text;
    item_.tooltip_changed();
    if (xembed_) xembed_->set_tooltip(text);
    return ok();
  }

  bool shown() const override { return item_.shown() || (xembed_ && xembed_->embedded()); }

 private:
  TrayClicks clicks() {
    return {[this](const TrayIconEvent& event) {
              if (config_.on_icon_event) config_.on_icon_event(app_, event);
            },
            [this] { menu_.popup(); }};
  }

  void choose(std::size_t index) {
    // The entry is checked at the moment of the choice, since it may have been disabled after a
    // menu was drawn.
    if (index >= config_.menu.size() || !config_.menu[index] || !config_.menu[index]->enabled()) return;
    if (config_.on_menu_item) config_.on_menu_item(app_, config_.menu[index]->id());
  }

  // Said once, a moment after start: neither a watcher took the item nor an XEmbed tray the icon.
  static gboolean report_if_unseen(gpointer self_ptr) {
    auto* self = static_cast<GtkTray*>(self_ptr);
    // Returning G_SOURCE_REMOVE ends the timer, so the id is cleared to keep the destructor from
    // removing it again.
    self->report_ = 0;
    if (!self->item_.registered() && !(self->xembed_ && self->xembed_->embedded()))
      std::fprintf(stderr, "no system tray is running: %s runs without its tray icon\n",
                   self->title_.c_str());
    return G_SOURCE_REMOVE;
  }

  AppHandle& app_;
  TrayConfig config_;
  TrayLook look_;
  std::string title_;
  SessionBus bus_;  // before the parts on it, so it goes after them
  MenuWidget menu_;
  DbusMenuExporter exporter_;
  StatusNotifierItem item_;
  std::unique_ptr<XEmbedIcon> xembed_;
  guint report_ = 0;
};

}  // namespace

std::unique_ptr<Tray> make_tray(AppHandle& app, TrayConfig config, TrayIdentity identity) {
  return std::make_unique<GtkTray>(app, std::move(config), std::move(identity));
}

}  // namespace fw::gtk
