#pragma once
// Glob patterns for URLs and window labels: "*" stands for any run of characters (also none); every other
// character matches itself exactly.
#include <string_view>

namespace fw {

bool pattern_matches(std::string_view pattern, std::string_view text);

}  // namespace fw
