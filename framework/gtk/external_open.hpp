#pragma once
// Hands an address to the desktop's default handler (GIO), never to a shell. With FW_OPENER_RECORD_FILE
// set, the address is appended to that file instead, so tests can see what would have opened.
#include <string>

#include "fw/result.hpp"

namespace fw::gtk {

Result<void> open_external(const std::string& url);

}  // namespace fw::gtk
