#pragma once
// Semantic versions (MAJOR.MINOR.PATCH with optional pre-release and build parts).
#include <cstdint>
#include <string>
#include <string_view>

#include "fw/result.hpp"

namespace tembrio {

struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::string pre_release;  // without the leading '-'
  std::string build;        // without the leading '+'
  bool operator==(const SemVer&) const = default;
};

fw::Result<SemVer> parse_semver(std::string_view text);
std::string to_string(const SemVer& version);

}  // namespace tembrio
