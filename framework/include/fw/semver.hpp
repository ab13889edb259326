#pragma once
// Semantic versions (MAJOR.MINOR.PATCH with optional pre-release and build parts).
#include <cstdint>
#include <string>
#include <string_view>

#include "fw/result.hpp"

namespace fw {

struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::string pre_release;  // without the leading '-'
  std::string build;        // without the leading '+'
  bool operator==(const SemVer&) const = default;
};

Result<SemVer> parse_semver(std::string_view text);
std::string to_string(const SemVer& version);

// Precedence: numbers first, then a pre-release ranks below its release, identifiers compared one by one
// (numeric ones as numbers and below text ones); build metadata does not count. Negative, zero, positive.
int compare(const SemVer& a, const SemVer& b);

}  // namespace fw
