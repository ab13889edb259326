// The bridge's base64 decoder on arbitrary text: it decodes only canonical text of the standard alphabet,
// and what it decodes has the size the text promises.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bridge/protocol.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto bytes = fw::bridge::base64_decode(text);
  if (!bytes) return 0;
  if (text.size() % 4 != 0) __builtin_trap();
  std::size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2 || bytes->size() != text.size() / 4 * 3 - padding) __builtin_trap();
  return 0;
}
