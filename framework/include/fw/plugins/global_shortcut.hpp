#pragma once
// The global-shortcut plugin: key combinations that reach the program from any application. Pages may not
// register them; native code does, and every press and release goes to the one handler given here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fw/app.hpp"

namespace fw::plugins {

struct Shortcut {
  bool control = false;
  bool alt = false;
  bool shift = false;
  bool super = false;
  std::string key;  // the key's symbol name, as the windowing system spells it ("space", "k", "F1")
  bool operator==(const Shortcut&) const = default;
};

enum class ShortcutState { Pressed, Released };

struct ShortcutEvent {
  ShortcutState state = ShortcutState::Pressed;
  // The windowing system's time of the key event, for raising a window over the one that had the focus;
  // 0 when it is not known.
  std::uint32_t time = 0;
};

using ShortcutHandler = std::function<void(AppHandle&, const Shortcut&, const ShortcutEvent&)>;

// The plugin on the desktop's key grabs; defined by the platform backend. A held key reports one press.
std::unique_ptr<Plugin> global_shortcut(ShortcutHandler handler);

// Main thread. Fails when the plugin is not registered, when there is no way to grab keys here, or when
// another program holds the combination; nothing is then grabbed.
Result<void> register_global_shortcut(AppHandle& app, const Shortcut& shortcut);

}  // namespace fw::plugins
