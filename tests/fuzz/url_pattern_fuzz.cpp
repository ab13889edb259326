// URL patterns and the opener's scope check on arbitrary text. Input: a pattern, a newline, an address.
// Beyond not crashing (or taking long: the matcher never recurses): a pattern without "*" matches only
// itself, "*" matches everything, a trailing "*" matches every extension of its prefix, and the scope
// check never lets an address with a control character through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fw/url_pattern.hpp"
#include "plugins/opener/opener.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto newline = input.find('\n');
  const std::string_view pattern = input.substr(0, newline);
  const std::string_view text =
      newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);

  const bool matches = fw::pattern_matches(pattern, text);
  if (pattern.find('*') == std::string_view::npos && matches != (pattern == text)) __builtin_trap();
  if (!fw::pattern_matches("*", text)) __builtin_trap();
  if (!fw::pattern_matches(std::string(pattern) + "*", std::string(pattern) + std::string(text)) &&
      pattern.find('*') == std::string_view::npos)
    __builtin_trap();

  const std::string url(text);
  const bool allowed = fw::plugins::check_url_allowed(url, {std::string(pattern)}).ok();
  if (allowed && !matches) __builtin_trap();
  for (unsigned char c : url)
    if ((c < 0x20 || c == 0x7f) && allowed) __builtin_trap();
  return 0;
}
