#pragma once
// Which launch arguments count as a deep link. Pure: no state, no I/O.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::plugins {

// `text` as a URL whose scheme is one of `schemes` (compared without letter case), with the scheme
// written in lower case; nothing when it does not parse as a URL or has another scheme.
std::optional<std::string> parse_deep_link(std::string_view text, const std::vector<std::string>& schemes);

// The deep link of a launch: exactly one argument after the program path, and it is a deep link.
std::optional<std::string> deep_link_of_launch(const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& schemes);

}  // namespace fw::plugins
