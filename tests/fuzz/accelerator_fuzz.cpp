// The menu accelerator parser on arbitrary text: an accelerator it accepts names a key and needs more
// than Shift when the key is one that typing makes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plugins/menu/accelerator.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto accelerator = fw::plugins::menu::parse_accelerator(text);
  if (!accelerator) return 0;
  const auto& a = accelerator.value();
  if (a.key.empty()) __builtin_trap();
  if (a.key.size() == 1 && !(a.ctrl || a.alt || a.super)) __builtin_trap();
  return 0;
}
