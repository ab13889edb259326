#pragma once
// The pure parts of showing a tray on today's desktops: pixel order, menu labels, and telling a double
// click from two clicks when the desktop reports only single activations.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "fw/context.hpp"

namespace fw::tray {

// An RGBA image as the item protocol wants it: ARGB, 32 bits per pixel, in network byte order.
Bytes argb_network_order(const Icon& icon);

// A menu label shown as given: an underscore would start a mnemonic, so it is doubled.
std::string plain_menu_label(std::string_view text);

// Primary activations in a row: the second within the double-click time is a double click, and the one
// after it starts a new pair.
class DoubleClickTimer {
 public:
  using Clock = std::chrono::steady_clock;
  bool is_double(Clock::time_point at, std::chrono::milliseconds double_click_time);

 private:
  std::optional<Clock::time_point> first_;
};

}  // namespace fw::tray
