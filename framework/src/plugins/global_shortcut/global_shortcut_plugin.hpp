#pragma once
// The global-shortcut plugin's rules over a KeyGrabber that a backend provides: which shortcuts are held,
// auto-repeat folded into one press, and the handler called for each.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "fw/app.hpp"
#include "fw/plugins/global_shortcut.hpp"

namespace fw::plugins {

inline constexpr const char* kGlobalShortcutName = "global-shortcut";

// The windowing system's passive grabs. Main thread only.
class KeyGrabber {
 public:
  virtual ~KeyGrabber() = default;
  // Grabs the combination and reports each of its key events (pressed or not, with the event's time)
  // until the grabber is destroyed; an error leaves nothing grabbed.
  virtual Result<void> grab(const Shortcut& shortcut, std::function<void(bool, std::uint32_t)> report) = 0;
};

// The modifier masks to grab for one combination: a grab matches the modifier state exactly, so the
// combination is grabbed again with Caps Lock, with Num Lock, and with both. A lock bit that is 0 (not
// mapped) or already part of the combination adds no variant.
std::vector<unsigned> lock_variants(unsigned modifiers, unsigned caps_lock, unsigned num_lock);

class GlobalShortcutPlugin : public Plugin {
 public:
  GlobalShortcutPlugin(std::unique_ptr<KeyGrabber> grabber, ShortcutHandler handler);
  std::string name() const override { return kGlobalShortcutName; }
  Result<void> initialize(AppHandle& app) override;
  Result<void> register_shortcut(const Shortcut& shortcut);

 private:
  struct Held {
    Shortcut shortcut;
    bool down = false;
  };
  void key_event(std::size_t index, bool pressed, std::uint32_t time);

  std::unique_ptr<KeyGrabber> grabber_;
  ShortcutHandler handler_;
  AppHandle* app_ = nullptr;
  std::vector<Held> held_;
};

}  // namespace fw::plugins
