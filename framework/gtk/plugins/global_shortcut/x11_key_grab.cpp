// The global-shortcut plugin on X11: a passive grab of the combination on the root window, in every
// Caps Lock and Num Lock state. Where the display is not X11 there is no grab, and registering fails.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <memory>
#include <utility>
#include <vector>

#include "plugins/global_shortcut/global_shortcut_plugin.hpp"

namespace fw::plugins {
namespace {

// The modifier bit that Num Lock is mapped to on this server; 0 when it is not mapped.
unsigned num_lock_mask(Display* display) {
  const KeyCode num_lock = XKeysymToKeycode(display, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(display);
  if (map == nullptr) return 0;
  unsigned mask = 0;
  for (int modifier = 0; modifier < 8 && num_lock != 0; ++modifier)
    for (int k = 0; k < map->max_keypermod; ++k)
      if (map->modifiermap[modifier * map->max_keypermod + k] == num_lock) mask = 1U << modifier;
  XFreeModifiermap(map);
  return mask;
}

unsigned modifier_mask(const Shortcut& s) {
  return (s.control ? ControlMask : 0U) | (s.alt ? Mod1Mask : 0U) | (s.shift ? ShiftMask : 0U) |
         (s.super ? Mod4Mask : 0U);
}

struct Grab {
  KeyCode keycode = 0;
  unsigned modifiers = 0;
  std::vector<unsigned> variants;
  std::function<void(bool, std::uint32_t)> report;
};

class X11KeyGrabber final : public KeyGrabber {
 public:
  X11KeyGrabber() = default;
  X11KeyGrabber(const X11KeyGrabber&) = delete;
  X11KeyGrabber& operator=(const X11KeyGrabber&) = delete;
  ~X11KeyGrabber() override {
    if (root_ == nullptr) return;
    gdk_window_remove_filter(root_, &on_event, this);
    Display* display = GDK_WINDOW_XDISPLAY(root_);
    for (const auto& grab : grabs_) ungrab(display, *grab);
  }

  Result<void> grab(const Shortcut& shortcut, std::function<void(bool, std::uint32_t)> report) override {
    GdkDisplay* gdk_display = gdk_display_get_default();
    if (gdk_display == nullptr || !GDK_IS_X11_DISPLAY(gdk_display)) return Error{"no X11 display"};
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display);
    const KeySym symbol = XStringToKeysym(shortcut.key.c_str());
    const KeyCode keycode = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (keycode == 0) return Error{"no key " + shortcut.key + " on this keyboard"};

    auto grab = std::make_unique<Grab>();
    grab->keycode = keycode;
    grab->modifiers = modifier_mask(shortcut);
    grab->variants = lock_variants(grab->modifiers, LockMask, num_lock_mask(display));
    grab->report = std::move(report);

    GdkWindow* root = gdk_get_default_root_window();
    gdk_x11_display_error_trap_push(gdk_display);
    for (unsigned variant : grab->variants)
      XGrabKey(display, keycode, variant, GDK_WINDOW_XID(root), False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    // BadAccess: another program holds the combination in one of its lock states.
    if (gdk_x11_display_error_trap_pop(gdk_display) != 0) {
      ungrab(display, *grab);
      return Error{"the shortcut is held by another program"};
    }
    if (root_ == nullptr) {
      root_ = root;
      gdk_window_add_filter(root_, &on_event, this);
    }
    grabs_.push_back(std::move(grab));
    return ok();
  }

 private:
  static void ungrab(Display* display, const Grab& grab) {
    GdkDisplay* gdk_display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(gdk_display);
    for (unsigned variant : grab.variants)
      XUngrabKey(display, grab.keycode, variant, DefaultRootWindow(display));
    XSync(display, False);
    gdk_x11_display_error_trap_pop_ignored(gdk_display);
  }

  static GdkFilterReturn on_event(GdkXEvent* native, GdkEvent* /*event*/, gpointer self) {
    auto* x = static_cast<XEvent*>(native);
    if (x->type != KeyPress && x->type != KeyRelease) return GDK_FILTER_CONTINUE;
    auto* grabber = static_cast<X11KeyGrabber*>(self);
    for (const auto& grab : grabber->grabs_) {
      if (x->xkey.keycode != grab->keycode) continue;
      // A release counts whatever is still held: the user may let go of a modifier first.
      const bool pressed = x->type == KeyPress;
      const unsigned held = x->xkey.state & (ControlMask | Mod1Mask | ShiftMask | Mod4Mask);
      if (pressed && held != grab->modifiers) continue;
      grab->report(pressed, static_cast<std::uint32_t>(x->xkey.time));
      return GDK_FILTER_REMOVE;
    }
    return GDK_FILTER_CONTINUE;
  }

  GdkWindow* root_ = nullptr;
  std::vector<std::unique_ptr<Grab>> grabs_;
};

}  // namespace

std::unique_ptr<Plugin> global_shortcut(ShortcutHandler handler) {
  return std::make_unique<GlobalShortcutPlugin>(std::make_unique<X11KeyGrabber>(), std::move(handler));
}

}  // namespace fw::plugins
