/*
 * Holds the checks for names and sizes, each returning an error text for the caller to pass on;
 * event names and window labels share one alphabet.
 */
#include "fw/rules.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace fw {

namespace {

bool in_name_alphabet(std::string_view name) {
  // Taking the character as unsigned matters: isalnum is undefined for negative values, which
  // bytes above 127 can be.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_';
  });
}

}  // namespace

Result<void> check_event_name(std::string_view name) {
  if (!in_name_alphabet(name)) return Error{"event names use only letters, digits, '-', '/', ':' and '_'"};
  return ok();
}

Result<void> check_window_label(std::string_view label) {
  if (!in_name_alphabet(label)) return Error{"window labels use only letters, digits, '-', '/', ':' and '_'"};
  return ok();
}

Result<void> check_new_window(const WindowConfig& config, bool label_taken) {
  // Form comes before uniqueness, so a malformed label is reported as such even when taken.
  if (auto label = check_window_label(config.label); !label) return label;
  if (label_taken) return Error{"a window with label `" + config.label + "` already exists"};
  return ok();
}

Result<void> check_window_size(Size size) {
  if (size.width <= 0 || size.height <= 0) return Error{"a window size must be positive"};
  return ok();
}

}  // namespace fw
