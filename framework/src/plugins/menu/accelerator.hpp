#pragma once
// Menu accelerators as pages write them ("CmdOrCtrl+R", "F1", "Shift+Alt+K"), read into a key and its
// modifiers. The command key of other platforms is Ctrl here.
#include <string>
#include <string_view>

#include "fw/result.hpp"

namespace fw::plugins::menu {

struct Accelerator {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool super = false;
  // The key's symbol name as the X keyboard names it: "r", "F1", "Page_Up", "plus".
  std::string key;

  bool operator==(const Accelerator&) const = default;
};

// Modifiers first, the key last, joined by "+", compared without case. A key that typing needs (a letter,
// digit or sign with at most Shift) is refused: it would fire while the user types in a text field.
Result<Accelerator> parse_accelerator(std::string_view text);

}  // namespace fw::plugins::menu
