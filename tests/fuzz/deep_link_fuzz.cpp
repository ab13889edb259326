// The deep-link rule on arbitrary launch arguments: a link it takes is in a configured scheme, written in
// lower case, holds no control character, and is taken again as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/deep_link/deep_link_rule.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> kSchemes = {"tembrio", "Web+Cal"};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto link = fw::plugins::parse_deep_link(text, kSchemes);
  if (!link) return 0;
  if (!link->starts_with("tembrio:") && !link->starts_with("web+cal:")) __builtin_trap();
  for (unsigned char c : *link)
    if (c < 0x20 || c == 0x7f) __builtin_trap();
  if (fw::plugins::parse_deep_link(*link, kSchemes) != link) __builtin_trap();
  auto launch = fw::plugins::deep_link_of_launch({"/usr/bin/tembrio", std::string(text)}, kSchemes);
  if (launch != link) __builtin_trap();
  return 0;
}
