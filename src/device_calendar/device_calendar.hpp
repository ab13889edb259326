#pragma once
// The five device calendar commands (declared with the other commands in src/lib/commands). Each runs
// its store work as one task on the runtime's blocking pool and waits for it. The store request asks
// the user's consent first (see platform/store_consent.hpp), remembered in this file of the data folder.
#include <string_view>

namespace tembrio::device_calendar {

inline constexpr std::string_view kConsentFile = "calendar-access";

}  // namespace tembrio::device_calendar
