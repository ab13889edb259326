#pragma once
// Rules that every backend and the fake app enforce alike, with the texts a caller sees.
#include <string_view>

#include "fw/result.hpp"
#include "fw/window.hpp"

namespace fw {

// Window labels and event names use letters, digits, '-', '/', ':' and '_', at least one.
Result<void> check_event_name(std::string_view name);
Result<void> check_window_label(std::string_view label);

// A new window: a valid label that no open window has (`label_taken`).
Result<void> check_new_window(const WindowConfig& config, bool label_taken);

// A size a window can be given: both sides positive.
Result<void> check_window_size(Size size);

}  // namespace fw
