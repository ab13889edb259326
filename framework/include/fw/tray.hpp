#pragma once
// A notification-area (tray) icon with its context menu. Every method must be called on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/context.hpp"
#include "fw/result.hpp"

namespace fw {

class AppHandle;

// One menu entry whose text and enabled flag may change while the menu is shown. The program keeps a
// shared handle to change it; the tray that shows it watches it. Texts are plain: no mnemonic, no markup.
class MenuItem {
 public:
  // Told of every change; an error undoes the change and is returned to whoever made it.
  using Observer = std::function<Result<void>(const MenuItem&)>;

  MenuItem(std::string id, std::string text, bool enabled)
      : id_(std::move(id)), text_(std::move(text)), enabled_(enabled) {}

  const std::string& id() const { return id_; }
  const std::string& text() const { return text_; }
  bool enabled() const { return enabled_; }

  Result<void> set_text(std::string text) {
    std::swap(text_, text);
    auto told = tell();
    if (!told) std::swap(text_, text);
    return told;
  }
  Result<void> set_enabled(bool enabled) {
    const bool before = std::exchange(enabled_, enabled);
    auto told = tell();
    if (!told) enabled_ = before;
    return told;
  }
  void observe(Observer observer) { observer_ = std::move(observer); }

 private:
  Result<void> tell() const { return observer_ ? observer_(*this) : ok(); }

  std::string id_;
  std::string text_;
  bool enabled_;
  Observer observer_;
};

// A menu in order; a null entry is a separator.
using TrayMenu = std::vector<std::shared_ptr<MenuItem>>;

enum class MouseButton { Left, Right, Middle };
enum class ButtonState { Up, Down };

// The icon's place on the screen, in physical pixels. Desktops that report only the click point give a
// rectangle of size 0 there.
struct TrayRect {
  double x = 0, y = 0, width = 0, height = 0;
};

struct TrayIconEvent {
  enum class Kind { Click, DoubleClick, Enter, Move, Leave };
  Kind kind = Kind::Click;
  MouseButton button = MouseButton::Left;
  ButtonState state = ButtonState::Up;
  TrayRect rect;
};

struct TrayConfig {
  std::string id;
  std::optional<Icon> icon;  // none: the tray starts without an image
  TrayMenu menu;
  bool menu_on_left_click = true;  // off: only the context click opens the menu
  std::function<void(AppHandle&, const std::string& item_id)> on_menu_item;
  std::function<void(AppHandle&, const TrayIconEvent&)> on_icon_event;
};

class Tray {
 public:
  virtual ~Tray() = default;
  virtual const std::string& id() const = 0;
  // The whole image; none removes it.
  virtual Result<void> set_icon(std::optional<Icon> icon) = 0;
  virtual Result<void> set_tooltip(const std::string& text) = 0;
  // Whether a desktop shows the icon at this moment; a host that cannot tell says it does.
  virtual bool shown() const { return true; }
};

}  // namespace fw
