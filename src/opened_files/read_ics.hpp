#pragma once
// A calendar file named by the page, as text: the checks in order, each failure one short code the web
// application tells apart ("not_ics", "not_found", "too_large") or the system's text of a read error.
#include <cstddef>
#include <string>

#include "fw/result.hpp"

namespace tembrio {

inline constexpr std::size_t kIcsFileLimit = 5'242'880;  // 5 MiB; a file of exactly this size is read

fw::Result<std::string> read_ics_text(const std::string& path);

}  // namespace tembrio
