/*
 * Formats a store failure as its trimmed description followed by the code in eight hex digits.
 */
#include "src/platform/appointment_store.hpp"

#include <cstdio>

namespace tembrio::platform {

std::string store_error_text(std::string_view description, std::uint32_t code) {
  // "0x", eight digits and the terminator take 11 bytes; a 32-bit code needs no more digits.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  const auto end = description.find_last_not_of(" \t\r\n\f\v");
  if (end == std::string_view::npos) return hex;
  std::string text(description.substr(0, end + 1));
  text += " (";
  text += hex;
  text += ')';
  return text;
}

fw::Error store_error(std::string_view description, std::uint32_t code) {
  return fw::Error{store_error_text(description, code)};
}

}  // namespace tembrio::platform
