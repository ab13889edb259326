/*
 * Holds global shortcuts and turns raw key events into single presses and releases for one
 * handler. register_shortcut asks the grabber for the combination and gives it a callback tied to
 * a position in held_; key_event uses that position to find the shortcut and its state. No lock
 * guards this state.
 */
#include "plugins/global_shortcut/global_shortcut_plugin.hpp"

#include <utility>

namespace fw::plugins {

std::vector<unsigned> lock_variants(unsigned modifiers, unsigned caps_lock, unsigned num_lock) {
  std::vector<unsigned> out{modifiers};
  for (unsigned lock : {caps_lock, num_lock}) {
    if (lock == 0 || (modifiers & lock) != 0) continue;
    // The count is fixed before the loop because the loop grows the list. With modifiers 4, caps 2
    // and num 16 the list goes from 4 to 4, 6 and then to 4, 6, 20, 22.
    const std::size_t count = out.size();
    for (std::size_t i = 0; i < count; ++i) out.push_back(out[i] | lock);
  }
  return out;
}

GlobalShortcutPlugin::GlobalShortcutPlugin(std::unique_ptr<KeyGrabber> grabber, ShortcutHandler handler)
    : grabber_(std::move(grabber)), handler_(std::move(handler)) {}

Result<void> GlobalShortcutPlugin::initialize(AppHandle& app) {
  app_ = &app;
  return ok();
}

Result<void> GlobalShortcutPlugin::register_shortcut(const Shortcut& shortcut) {
  if (grabber_ == nullptr) return Error{"global shortcuts are not available here"};
  if (shortcut.key.empty()) return Error{"a shortcut needs a key"};
  for (const auto& held : held_)
    if (held.shortcut == shortcut) return Error{"the shortcut is already registered"};
  // The callback keeps an index, not a pointer, since held_ may move its entries as it grows.
  // Entries are added at the end, after a successful grab, so a failed grab leaves no gap.
  const std::size_t index = held_.size();
  if (auto grabbed = grabber_->grab(
          shortcut, [this, index](bool pressed, std::uint32_t time) { key_event(index, pressed, time); });
      !grabbed)
    return grabbed;
  held_.push_back({shortcut, false});
  return ok();
}

void GlobalShortcutPlugin::key_event(std::size_t index, bool pressed, std::uint32_t time) {
  // Covers an event reported during grab, before the entry is added.
  if (index >= held_.size()) return;
  Held& held = held_[index];
  // A key held down repeats its press without a release in between: one press only.
  if (pressed == held.down) return;
  held.down = pressed;
  if (handler_ && app_ != nullptr)
    handler_(*app_, held.shortcut,
             ShortcutEvent{pressed ? ShortcutState::Pressed : ShortcutState::Released, time});
}

Result<void> register_global_shortcut(AppHandle& app, const Shortcut& shortcut) {
  auto* plugin = dynamic_cast<GlobalShortcutPlugin*>(app.plugin(kGlobalShortcutName));
  if (plugin == nullptr) return Error{"the global-shortcut plugin is not registered"};
  return plugin->register_shortcut(shortcut);
}

}  // namespace fw::plugins
