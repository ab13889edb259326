/*
 * Converts icon pixels and menu labels for the tray and pairs activations into double clicks,
 * where the first click is the only state kept.
 */
#include "tray/tray_protocol.hpp"

namespace fw::tray {

Bytes argb_network_order(const Icon& icon) {
  Bytes out(icon.rgba.size());
  // A trailing partial pixel is skipped, and its bytes stay 0.
  for (std::size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
    out[i] = icon.rgba[i + 3];
    out[i + 1] = icon.rgba[i];
    out[i + 2] = icon.rgba[i + 1];
    out[i + 3] = icon.rgba[i + 2];
  }
  return out;
}

std::string plain_menu_label(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '_') out += '_';
    out += c;
  }
  return out;
}

bool DoubleClickTimer::is_double(Clock::time_point at, std::chrono::milliseconds double_click_time) {
  if (first_ && at - *first_ <= double_click_time) {
    // Forgetting the pair keeps a third quick click from matching the second.
    first_.reset();
    return true;
  }
  first_ = at;
  return false;
}

}  // namespace fw::tray
