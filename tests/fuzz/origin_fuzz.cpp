// The origin reader on arbitrary addresses: an origin is empty or "scheme://authority" in lower case with
// neither path nor credentials, and reading an origin again gives itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/protocol.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  const std::string origin = fw::bridge::origin_of(url);
  if (origin.empty()) return 0;
  const auto sep = origin.find("://");
  if (sep == std::string::npos || sep == 0) __builtin_trap();
  const std::string_view authority = std::string_view(origin).substr(sep + 3);
  if (authority.empty() || authority.find_first_of("/?#@") != std::string_view::npos) __builtin_trap();
  for (char c : origin)
    if (c >= 'A' && c <= 'Z') __builtin_trap();
  if (fw::bridge::origin_of(origin) != origin) __builtin_trap();
  return 0;
}
