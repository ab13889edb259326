#pragma once

#include <string_view>

namespace floor_bench {

// The one page the floor serves: it posts a message from its first script so the round trip can start.
std::string_view floor_page_html();

}  // namespace floor_bench
