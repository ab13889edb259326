/*
 * Counts UTF-16 units by decoding the UTF-8 strictly, without building the converted text, and
 * overwrites secrets with a call that the compiler may not optimise away.
 */
#include "src/platform/credential_text.hpp"

#include <string.h>  // explicit_bzero

namespace tembrio::platform {

std::optional<std::size_t> utf16_length(std::string_view utf8) {
  std::size_t units = 0;
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  while (i < n) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t extra = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      ++units;
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07, smallest = 0x10000;
    } else {
      return std::nullopt;
    }
    // `i` is below `n`, so the subtraction cannot wrap. A three-byte lead with two bytes left
    // gives 2 <= 2 and is refused.
    if (n - i <= extra) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, under its smallest value 0x80, and is refused; F0 9F 98 80 gives 0x1F600
    // and counts two units.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    units += code >= 0x10000 ? 2 : 1;
    i += extra + 1;
  }
  return units;
}

void wipe(void* bytes, std::size_t size) {
  if (bytes != nullptr && size > 0) explicit_bzero(bytes, size);
}

void wipe(std::string& secret) {
  wipe(secret.data(), secret.size());
  secret.clear();
}

}  // namespace tembrio::platform
